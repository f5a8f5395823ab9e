// Codes attached to measured points and the results of the measuring and
// stake-out programs: attribute texts (11), free and point codes (12, 13),
// stake-out target and result (14, 15), area (16), remote height (17) and
// missing line (21).
#pragma once

#include <cstdint>

#include "lib_fld/fs_valrec.h"

// The eight attribute texts of a code (type 11).
class FSCodeAttributesC : public FSRecordC {
public:
    static constexpr int MAX_ATTRIBUTES = 8;

    FSCodeAttributesC();
    ~FSCodeAttributesC() override;

    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

    // Indexes 8 and above read nothing and change only the stored flag.
    void setAttribute(unsigned i_nIndex, const char* i_pText) { setTextEntry(m_szAttribs, i_nIndex, i_pText); }
    const char* getAttrib(unsigned i_nIndex) const { return textEntryOf(m_szAttribs, i_nIndex); }

private:
    char m_szAttribs[MAX_ATTRIBUTES][TEXT_SIZE] = {};
};

// A code with its description and eight attributes with their data types.
class FSCodeRecordC : public FSRecordC {
public:
    static constexpr int MAX_ATTRIBUTES = 8;

    ~FSCodeRecordC() override;

    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

    void setCode(const char* i_pCode) { setTextField(m_szCode, i_pCode); }
    void setDescription(const char* i_pDescription) { setTextField(m_szDescription, i_pDescription); }
    // Indexes 8 and above read nothing and change only the stored flag.
    void setAttribute(unsigned i_nIndex, const char* i_pText) { setTextEntry(m_szAttribs, i_nIndex, i_pText); }
    // Stored as its low byte.
    void setAttributeType(unsigned i_nIndex, std::int32_t i_nType) { setEntry(m_nAttribTypes, i_nIndex, i_nType); }

    const char* getCode() const { return m_szCode; }
    const char* getDescription() const { return m_szDescription; }
    const char* getAttrib(unsigned i_nIndex) const { return textEntryOf(m_szAttribs, i_nIndex); }
    std::int32_t getAttribType(unsigned i_nIndex) const { return entryOf(m_nAttribTypes, i_nIndex); }

    // The attributes record written just before; the coding program knows
    // it, others find it in the field book.
    bool setAttributesRecId(const FSAddressC& i_address);
    FSAddressC getAttributesRecId();

protected:
    explicit FSCodeRecordC(std::uint8_t i_nType);

private:
    char m_szCode[TEXT_SIZE] = {};
    char m_szDescription[TEXT_SIZE] = {};
    char m_szAttribs[MAX_ATTRIBUTES][TEXT_SIZE] = {};
    std::int32_t m_nAttribTypes[MAX_ATTRIBUTES] = {};
    FSAddressC m_attributesRecId;
};

// A code not tied to a point (type 12).
class FSCodeC : public FSCodeRecordC {
public:
    FSCodeC();
    ~FSCodeC() override;
};

// The code of one point (type 13).
class FSCodeExtC : public FSCodeRecordC {
public:
    // The side of its measurement the code was written on, stored as one
    // byte after the point id. Records stored without it (older jobs, other
    // writers) read back as SIDE_NONE and are paired with their measurement
    // as before; a record that has none set stores none.
    enum SideT : std::int8_t { SIDE_NONE = -1, SIDE_BEFORE = 0, SIDE_AFTER = 1 };

    FSCodeExtC();
    ~FSCodeExtC() override;

    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

    void setPtId(const char* i_pPtId) { setTextField(m_szPtId, i_pPtId); }
    const char* getPtId() const { return m_szPtId; }
    void setMeasurementSide(SideT i_side);
    SideT getMeasurementSide() const { return m_side; }

    // The side byte as it follows the point id in a stored record: a byte
    // other than 0 or 1 tells no side.
    static SideT sideOfByte(char i_cByte);

private:
    char m_szPtId[TEXT_SIZE] = {};
    SideT m_side = SIDE_NONE;
};

// The target of a stake-out (type 14).
class FSStakeoutPointC : public FSCoordPointRecordC {
public:
    FSStakeoutPointC();
};

// What is left to stake out (type 15).
class FSStakeoutResultC : public FSValuesRecordC<3> {
public:
    FSStakeoutResultC();

    FSAddressC getStakeoutPointRecId() { return getRelatedRecId(FS_STAKEOUT_POINT); }
};

// The result of an area and volume computation (type 16). Value 3 is read
// only as a factor of values 1 and 4.
class FSAreaResultC : public FSValueRecordC {
public:
    FSAreaResultC();

    std::int16_t getCount() const { return shortValue<1>(); }
    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue4() const { return value<4>(); }
    double getValue5() const { return value<5>(); }
    double getValue1x3() const { return value<1>() * value<3>(); }
    double getValue4x3() const { return value<4>() * value<3>(); }
    void setCount(std::int16_t i_sCount) { setShortValue<1>(i_sCount); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }
    void setValue3(double i_dValue) { setValue<3>(i_dValue); }
    void setValue4(double i_dValue) { setValue<4>(i_dValue); }
    void setValue5(double i_dValue) { setValue<5>(i_dValue); }
};

// The result of a remote-height measurement (type 17): value 1 and two texts.
class FSRemoteHeightResultC : public FSTextValuesRecordC<2, 1> {
public:
    FSRemoteHeightResultC();
};

// The line between two points (type 21): slope and horizontal distance,
// height difference and azimuth.
class FSMissingLineResultC : public FSValuesRecordC<4> {
public:
    FSMissingLineResultC();

    const char* getPtId1() const { return text<1>(); }
    const char* getPtId2() const { return text<2>(); }
    void setPtId1(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setPtId2(const char* i_pPtId) { setText<2>(i_pPtId); }
};
