// The two-face target model of free station and height transfer: the
// readings of a target in face I and face II, their reduction to one
// observation and their differences, and a fixed set of targets owned by
// the program.
//
// Angles are radians, lengths metres, scale terms ppm; HUGE_VAL is a value
// that was not measured. Nothing here reads system values or stores.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/stnset/appgeom.h"

// One observation: a face reading, a reduced observation or, with the
// difference flag, face I minus face II.
class TargObsC {
public:
    explicit TargObsC(bool i_bDifference = false) : m_bDifference(i_bDifference) {}

    double getHz() const { return m_hz; }
    double getV() const { return m_v; }
    double getSlopeDistance() const { return m_slopeDistance; }
    double getReflectorHeight() const { return m_reflectorHeight; }
    // System value 524 when measured.
    double getFirstScaleTerm() const { return m_firstScaleTerm; }
    // System value 523 when measured.
    double getSecondScaleTerm() const { return m_secondScaleTerm; }
    // System value 538 when measured.
    double getRefraction() const { return m_refraction; }
    bool isMeasured() const { return m_bMeasured; }
    bool isDifference() const { return m_bDifference; }

    void setHz(double i_hz) { m_hz = i_hz; }
    void setV(double i_v) { m_v = i_v; }
    void setSlopeDistance(double i_distance) { m_slopeDistance = i_distance; }
    void setReflectorHeight(double i_height) { m_reflectorHeight = i_height; }
    void setFirstScaleTerm(double i_ppm) { m_firstScaleTerm = i_ppm; }
    void setSecondScaleTerm(double i_ppm) { m_secondScaleTerm = i_ppm; }
    void setRefraction(double i_k) { m_refraction = i_k; }
    // false also forgets every value: an unmeasured record holds none.
    void setMeasured(bool i_bMeasured);

    bool hasDistance() const;
    // Slope distance, reflector height and V: what a station height needs.
    bool isHeightUsable() const;
    bool isValid() const;

private:
    double m_hz = HUGE_VAL;
    double m_v = HUGE_VAL;
    double m_slopeDistance = HUGE_VAL;
    double m_reflectorHeight = HUGE_VAL;
    double m_firstScaleTerm = HUGE_VAL;
    double m_secondScaleTerm = HUGE_VAL;
    double m_refraction = HUGE_VAL;
    bool m_bMeasured = false;
    bool m_bDifference;
};

// One target: a known point measured in face I, face II or both.
class TargMeasC {
public:
    TargMeasC() = default;

    const AppCoordPointC& getPoint() const;
    // Id, description and coordinates; the faces stay.
    void setPoint(const AppCoordPointC& i_point);

    const TargObsC& getFaceI() const { return m_faceI; }
    const TargObsC& getFaceII() const { return m_faceII; }
    // The reading as it was measured; mark the face measured afterwards.
    void setFaceI(const TargObsC& i_obs);
    void setFaceII(const TargObsC& i_obs);
    void setFaceIMeasured(bool i_bMeasured);
    void setFaceIIMeasured(bool i_bMeasured);
    bool isFaceIMeasured() const { return m_faceI.isMeasured(); }
    bool isFaceIIMeasured() const { return m_faceII.isMeasured(); }

    void clearFaces();
    // Faces unmeasured and the point emptied.
    void clear();

    bool isMeasValid() const;
    bool isHeightUsable() const;

    // The observation of the target in face I terms; with i_keepFaceII a
    // target measured in face II only keeps its face-II readings (the form
    // in which it is stored).
    void reduce(TargObsC& o_obs, bool i_keepFaceII) const;
    // Face I minus face II; o_diff becomes a difference record.
    void getFaceDifferences(TargObsC& o_diff) const;

    bool isValid() const;

private:
    TargObsC m_faceI;
    TargObsC m_faceII;
    AppCoordPointC m_point;
};

class TargMeasSetIC {
public:
    TargMeasSetIC() = default;
    TargMeasSetIC(const TargMeasSetIC&) = default;
    TargMeasSetIC& operator=(const TargMeasSetIC&) = default;

    virtual std::uint16_t getMaxNumTargets() const = 0;
    // Entries with a point id.
    virtual std::uint16_t getNumTargets() const = 0;
    // Entries that can fix a position: id, E, N and a measured face.
    virtual std::uint16_t getNumPositionTargets() const = 0;
    // Entries that can give a station height: H and a measured face with
    // distance, reflector height and V.
    virtual std::uint16_t getNumHeightTargets() const = 0;
    virtual const TargMeasC& getTarget(std::uint16_t i_index) const = 0;
    virtual void setTarget(std::uint16_t i_index, const TargMeasC& i_target) = 0;
    // Both faces of every entry unmeasured; the points stay.
    virtual void clearMeasurements() = 0;
    virtual bool isValid() const = 0;
    virtual ~TargMeasSetIC() = default;
};

// A set over consecutive entries that the caller owns; copies of a set
// share the entries.
class TargMeasSetC : public TargMeasSetIC {
public:
    TargMeasSetC() = default;

    void attach(TargMeasC* i_pMeas, std::uint16_t i_count);

    std::uint16_t getMaxNumTargets() const override;
    std::uint16_t getNumTargets() const override;
    std::uint16_t getNumPositionTargets() const override;
    std::uint16_t getNumHeightTargets() const override;
    // An index out of range gives one empty target shared by every set.
    const TargMeasC& getTarget(std::uint16_t i_index) const override;
    // An index out of range changes nothing.
    void setTarget(std::uint16_t i_index, const TargMeasC& i_target) override;
    void clearMeasurements() override;
    bool isValid() const override;

private:
    bool isInRange(std::uint16_t i_index) const;
    template <class PredicateT>
    std::uint16_t countEntries(PredicateT i_counts) const;

    TargMeasC* m_pMeas = nullptr;
    std::uint16_t m_count = 0;
};
