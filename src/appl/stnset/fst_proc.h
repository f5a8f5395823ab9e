// The free-station processors: the check of one target before it is used,
// the station position and orientation by resection and the station height.
// The computing processors hand the reduced targets to the station
// adjustment kernel and turn its return code into result flags; height
// transfer uses the check and the height processor with its own targets.
//
// A processor writes into a result object that its owner attaches before
// each run and that it never owns.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/stnset/stnadj.h"
#include "appl/stnset/targmeas.h"
#include "lib_mmi/wstring.h"

// Face differences and check flags of one target.
class TargetMeasProcResultC {
public:
    static constexpr std::uint16_t FLAG_POINT_UNUSABLE = 0x01; // E or N missing, id missing or with '*'
    static constexpr std::uint16_t FLAG_FACE_I_ONLY = 0x02;
    static constexpr std::uint16_t FLAG_FACE_II_ONLY = 0x04;
    static constexpr std::uint16_t FLAG_NO_FACE = 0x08;

    const TargObsC& getFaceDifferences() const { return m_faceDifferences; }
    void setFaceDifferences(const TargObsC& i_diff) { m_faceDifferences = i_diff; }
    void setFlag(std::uint16_t i_mask, bool i_bOn);
    std::uint16_t getFlags() const { return m_flags; }
    bool isValid() const { return true; }

private:
    TargObsC m_faceDifferences{true};
    std::uint16_t m_flags = 0;
};

// The computed station: filled in part by the owner (id, description,
// instrument height) and in part by the position and height processors.
class FreeStationProcResultC {
public:
    static constexpr std::uint16_t MAX_ELEMENTS = 5;

    // One flag for each return code of the kernel.
    static constexpr std::uint16_t FLAG_FAILED = 0x001;
    static constexpr std::uint16_t FLAG_TOO_FEW_TARGETS = 0x002;
    static constexpr std::uint16_t FLAG_SINGULAR = 0x004;
    static constexpr std::uint16_t FLAG_NO_CONVERGENCE = 0x008;
    static constexpr std::uint16_t FLAG_NO_START = 0x010;
    static constexpr std::uint16_t FLAG_IDENTICAL_TARGETS = 0x020;
    static constexpr std::uint16_t FLAG_TARGET_AT_STATION = 0x040;
    static constexpr std::uint16_t FLAG_ACCEPTED = 0x080;
    static constexpr std::uint16_t FLAG_TWO_SOLUTIONS = 0x100;

    // Per target, in target order.
    struct ResidualT {
        double hz = HUGE_VAL;       // radians
        double distance = HUGE_VAL; // metres
        double lateral = HUGE_VAL;  // metres: reduced slope distance times the Hz residual
        double height = HUGE_VAL;   // metres
    };

    static std::uint16_t flagOfReturnCode(std::int16_t i_rc);

    const WStringC& getStationId() const { return m_stationId; }
    void setStationId(const WStringC& i_id) { m_stationId = i_id; }
    // Stored as the station code.
    const WStringC& getStationDescription() const { return m_stationDescription; }
    void setStationDescription(const WStringC& i_description) { m_stationDescription = i_description; }
    // For the fields that edit the station in place.
    WStringC* getStationIdPtr() { return &m_stationId; }
    double* getInstrumentHeightPtr() { return &m_instrumentHeight; }

    double getEast() const { return m_east; }
    double getNorth() const { return m_north; }
    double getHeight() const { return m_height; }
    double getInstrumentHeight() const { return m_instrumentHeight; }
    // Turns a horizontal-circle reading into a bearing.
    double getOrientation() const { return m_orientation; }
    double getSigmaEast() const { return m_sigmaEast; }
    double getSigmaNorth() const { return m_sigmaNorth; }
    double getSigmaHeight() const { return m_sigmaHeight; }
    double getSigmaOrientation() const { return m_sigmaOrientation; }
    void setEast(double i_east) { m_east = i_east; }
    void setNorth(double i_north) { m_north = i_north; }
    void setHeight(double i_height) { m_height = i_height; }
    void setInstrumentHeight(double i_height) { m_instrumentHeight = i_height; }
    void setOrientation(double i_orientation) { m_orientation = i_orientation; }
    void setSigmaEast(double i_sigma) { m_sigmaEast = i_sigma; }
    void setSigmaNorth(double i_sigma) { m_sigmaNorth = i_sigma; }
    void setSigmaHeight(double i_sigma) { m_sigmaHeight = i_sigma; }
    void setSigmaOrientation(double i_sigma) { m_sigmaOrientation = i_sigma; }

    // An index of MAX_ELEMENTS or above reads as no residual and is not
    // written.
    const ResidualT& getResidual(std::uint16_t i_index) const;
    void setResidual(std::uint16_t i_index, const ResidualT& i_residual);

    void setFlag(std::uint16_t i_mask, bool i_bOn);
    std::uint16_t getFlags() const { return m_flags; }
    bool isValid() const { return true; }

private:
    WStringC m_stationId;
    WStringC m_stationDescription;
    double m_east = HUGE_VAL;
    double m_north = HUGE_VAL;
    double m_height = HUGE_VAL;
    double m_instrumentHeight = HUGE_VAL;
    double m_orientation = HUGE_VAL;
    double m_sigmaEast = HUGE_VAL;
    double m_sigmaNorth = HUGE_VAL;
    double m_sigmaHeight = HUGE_VAL;
    double m_sigmaOrientation = HUGE_VAL;
    ResidualT m_residuals[MAX_ELEMENTS];
    std::uint16_t m_flags = 0;
};

class FstProcC {
public:
    FstProcC() = default;
    FstProcC(const FstProcC&) = default;
    FstProcC& operator=(const FstProcC&) = default;

    // Runs over the targets i_first <= i < i_end of the set. What i_value
    // and i_mode mean depends on the processor. False when the run failed
    // or a precondition did not hold (then nothing is written).
    virtual bool process(const TargMeasSetIC* i_pSet, std::uint16_t i_first, std::uint16_t i_end, double i_value,
                         int i_mode) = 0;
    virtual bool isValid() const = 0;
    virtual ~FstProcC() = default;
};

// Checks the single target i_first (i_end equal to it, mode 1, value unused);
// true when it can take part: a measured face and a usable point.
class FstTargetCheckProcC : public FstProcC {
public:
    bool process(const TargMeasSetIC* i_pSet, std::uint16_t i_first, std::uint16_t i_end, double i_value,
                 int i_mode) override;
    bool isValid() const override { return true; }

    void setResult(TargetMeasProcResultC* i_pResult) { m_pTargetMeasProcResult = i_pResult; }
    TargetMeasProcResultC* getResult() const { return m_pTargetMeasProcResult; }

private:
    TargetMeasProcResultC* m_pTargetMeasProcResult = nullptr;
};

// The two processors that compute the station through a kernel entry of
// type KernelT and write into a station result.
template <class KernelEntryT>
class FstStationProcC : public FstProcC {
public:
    using KernelT = KernelEntryT;

    bool isValid() const override { return true; }

    void setResult(FreeStationProcResultC* i_pResult) { m_pProcResult = i_pResult; }
    FreeStationProcResultC* getResult() const { return m_pProcResult; }
    // The kernel entry to call; tests put a stand-in here.
    void setKernel(KernelT i_kernel) { m_kernel = i_kernel; }

protected:
    explicit FstStationProcC(KernelT i_kernel) : m_kernel(i_kernel) {}

    FreeStationProcResultC* m_pProcResult = nullptr;
    KernelT m_kernel;
};

// Station E, N and orientation (mode 1, value unused); true when the kernel
// accepted the solution. Any other outcome changes only the flags.
class FstPositionProcC : public FstStationProcC<decltype(&StationAdjustKernel::stationAdjustPosition)> {
public:
    FstPositionProcC() : FstStationProcC(&StationAdjustKernel::stationAdjustPosition) {}

    bool process(const TargMeasSetIC* i_pSet, std::uint16_t i_first, std::uint16_t i_end, double i_value,
                 int i_mode) override;
};

// Station height at the result's E and N. i_value is an offset added to
// every known target height and taken off the station height again, so
// that the kernel sees positive heights. Mode bits: 1 required, 2 not
// allowed, 4 a target height of exactly 0.0 counts as none.
class FstHeightProcC : public FstStationProcC<decltype(&StationAdjustKernel::stationAdjustHeight)> {
public:
    static constexpr int MODE_REQUIRED = 1;
    static constexpr int MODE_NOT_ALLOWED = 2;
    static constexpr int MODE_ZERO_IS_NO_HEIGHT = 4;

    FstHeightProcC() : FstStationProcC(&StationAdjustKernel::stationAdjustHeight) {}

    bool process(const TargMeasSetIC* i_pSet, std::uint16_t i_first, std::uint16_t i_end, double i_value,
                 int i_mode) override;
};
