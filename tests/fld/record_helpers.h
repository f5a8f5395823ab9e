// Small builders for the record tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"

namespace fldtest {

// The stored bytes of a record.
inline std::vector<std::uint8_t> storedBytes(const FSAddressC& i_address)
{
    const std::uint8_t* pData = nullptr;
    int length = 0;
    // When the lookup fails the result is an empty vector, which a caller cannot tell apart from a
    // record of length zero.
    if (!FlashBlockManagerC::get()->getRecord(i_address, pData, length)) {
        return {};
    }
    // Copies the bytes out, so the result does not depend on how long the manager's pointer stays
    // good.
    return std::vector<std::uint8_t>(pData, pData + length);
}

inline std::vector<std::uint8_t> bytesOf(double i_dValue)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&i_dValue);
    return std::vector<std::uint8_t>(p, p + sizeof i_dValue);
}

// The two vectors must be different ones, since insert may not take its range from the vector it
// grows.
inline void append(std::vector<std::uint8_t>& io_bytes, const std::vector<std::uint8_t>& i_more)
{
    io_bytes.insert(io_bytes.end(), i_more.begin(), i_more.end());
}

inline void appendText(std::vector<std::uint8_t>& io_bytes, const std::string& i_text)
{
    io_bytes.insert(io_bytes.end(), i_text.begin(), i_text.end());
    // The terminator is added for an empty text too: "P1" appends 50 31 00, "" appends a single
    // 00.
    io_bytes.push_back(0);
}

inline FSAddressC storeMeasurement(const char* i_pJob, const char* i_pPtId, double i_dHz = 0.0)
{
    FSMeasurementC measurement;
    measurement.setJobName(i_pJob);
    measurement.setPtId(i_pPtId);
    measurement.setHz(i_dHz);
    // The record id is asked for only after a successful store; a failed one yields a
    // default-constructed address, as in the other store helpers below.
    return measurement.store() ? measurement.getRecId() : FSAddressC();
}

inline FSAddressC storeStation(const char* i_pJob, const char* i_pPtId, double i_dEast = 0.0, double i_dNorth = 0.0,
                               double i_dHeight = 0.0, double i_dInstrHeight = 0.0)
{
    FSStationC station;
    station.setJobName(i_pJob);
    station.setPtId(i_pPtId);
    station.setEast(i_dEast);
    station.setNorth(i_dNorth);
    station.setHeight(i_dHeight);
    station.setInstrumentHeight(i_dInstrHeight);
    return station.store() ? station.getRecId() : FSAddressC();
}

inline FSAddressC storeCorrections(const char* i_pJob, double i_dK = 0.0, double i_dP1 = 0.0, double i_dP2 = 0.0)
{
    FSCorrectionsC corrections;
    corrections.setJobName(i_pJob);
    corrections.setRefractionCoeff(i_dK);
    // Mind the order: the first ppm argument goes to 524, the second to 523.
    corrections.setPpm524(i_dP1);
    corrections.setPpm523(i_dP2);
    return corrections.store() ? corrections.getRecId() : FSAddressC();
}

inline FSAddressC storeOrientation(const char* i_pJob, bool i_bFace)
{
    FSOrientationResultC orientation;
    orientation.setJobName(i_pJob);
    orientation.setFace(i_bFace);
    return orientation.store() ? orientation.getRecId() : FSAddressC();
}

inline FSAddressC storeFixedPoint(const char* i_pJob, const char* i_pPtId)
{
    FSFixedPointC point;
    point.setJobName(i_pJob);
    point.setPtId(i_pPtId);
    // Three different values, so that the coordinates can be told apart in the stored record.
    point.setEast(1.0);
    point.setNorth(2.0);
    point.setHeight(3.0);
    return point.store() ? point.getRecId() : FSAddressC();
}

// A point-code record (type 13) as the coding program writes it: code,
// description, eight attributes with their types, then the point id.
class PointCodeRecord : public FSRecordC {
public:
    explicit PointCodeRecord(const char* i_pPtId) : FSRecordC(FS_POINT_CODE), m_ptId(i_pPtId) {}
    // The base class writes its part first, and the first failed put ends the writing and is
    // returned as false.
    bool write(FSStreamC& io_stream) const override
    {
        bool ok = FSRecordC::write(io_stream) && io_stream.putText("CODE") && io_stream.putText("desc");
        for (int i = 0; i < 8 && ok; ++i) {
            // Each attribute is the same text followed by its index as the type byte, 0 to 7.
            ok = io_stream.putText("attr") && io_stream.putByte(static_cast<char>(i));
        }
        return ok && io_stream.putText(m_ptId.c_str());
    }

private:
    std::string m_ptId;
};

inline FSAddressC storePointCode(const char* i_pJob, const char* i_pPtId)
{
    // The point id goes in through the constructor because write() puts it out from the class's
    // own copy.
    PointCodeRecord code(i_pPtId);
    code.setJobName(i_pJob);
    return code.store() ? code.getRecId() : FSAddressC();
}

} // namespace fldtest
