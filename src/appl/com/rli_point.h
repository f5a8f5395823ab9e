// The named point of the reference-line program (and of the construction
// program, which computes with the same geometry), and the station point
// that fills itself from the instrument's station values.
#pragma once

#include <cmath>
#include <cstddef>

#include "lib_mmi/wstring.h"

class FSAddressC;

// A coordinate or line value that holds a number. NaN and both infinities
// count as unset: sums over HUGE_VAL give them, and no field can show them.
inline bool RLi_isSet(double i_dValue)
{
    return std::isfinite(i_dValue);
}

class RLiPointC {
public:
    // Texts of at most 17 characters and their terminating zero.
    static constexpr std::size_t TEXT_SIZE = 18;

    RLiPointC();
    RLiPointC(const RLiPointC& i_other);
    RLiPointC& operator=(const RLiPointC& i_other);
    virtual ~RLiPointC();

    // Empty id and code, coordinates unset.
    virtual void reset();

    double getEast() const { return m_dEast; }
    double getNorth() const { return m_dNorth; }
    double getHeight() const { return m_dHeight; }
    void setEast(double i_dEast) { m_dEast = i_dEast; }
    void setNorth(double i_dNorth) { m_dNorth = i_dNorth; }
    void setHeight(double i_dHeight) { m_dHeight = i_dHeight; }

    // E and N both set.
    bool isPositionSet() const;

    const char* getPtId() const { return m_szPtId; }
    const char* getCode() const { return m_szCode; }
    // At most 17 characters are taken; none gives the empty text.
    void setPtId(const char* i_pcPtId);
    void setPtId(const WStringC& i_ptId);
    void setCode(const char* i_pcCode);
    void setCode(const WStringC& i_code);

private:
    char m_szPtId[TEXT_SIZE];
    char m_szCode[TEXT_SIZE];
    double m_dEast;
    double m_dNorth;
    double m_dHeight;
};

// The station: built unset, its reset reads the station's E, N and H (the
// double values 84 to 86) of the instrument.
class RLiStationPointC : public RLiPointC {
public:
    RLiStationPointC() = default;

    void reset() override;
};

// The id and E, N, H of a point of the job, as both programs take one: a
// fixed point, a measurement or a hidden-point target. False for any other
// record or one that cannot be read.
bool RLi_readPointRecord(const FSAddressC& i_address, WStringC& o_ptId, double& o_dEast, double& o_dNorth,
                         double& o_dHeight);
