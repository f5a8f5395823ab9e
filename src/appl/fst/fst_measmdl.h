// The free-station measurement model and its controller. The model keeps the
// latest values read from the instrument, what of them can be used and the
// corrections in force, and tells its subscribers (the measuring dialogs)
// when it has been brought up to date; the controller runs the measurements
// and fills the model from the numbered system values. Who notifies, and
// when, is the caller's decision: a dialog calls a controller operation and
// then notifySubscribers.
//
// g_MeasMdl and g_MeasCtrl exist once each, built with the onboard
// software's start-up objects (the model first) and torn down with them.
#pragma once

#include <cmath>
#include <cstdint>

class FSMeasurementC;
class MeasMdlC;

class MeasSubscriberIC {
public:
    MeasSubscriberIC() = default;
    MeasSubscriberIC(const MeasSubscriberIC&) = default;
    MeasSubscriberIC& operator=(const MeasSubscriberIC&) = default;
    virtual ~MeasSubscriberIC() = default;

    // Once for each notification of the model.
    virtual void update(MeasMdlC* i_pMeasMdl) = 0;
    virtual bool isValid() const = 0;
};

// At most MAXNUM_SUBSCRIBERS entries, kept without gaps in the order they
// were added; the slots behind them are NULL. The list owns none of them:
// a subscriber leaves before it goes.
class SubscriberLstC {
public:
    static constexpr unsigned MAXNUM_SUBSCRIBERS = 10;

    SubscriberLstC() = default;
    virtual ~SubscriberLstC() = default;
    virtual bool isValid() const;

    // False when the list is full or holds it already.
    bool addSubscriber(MeasSubscriberIC* i_subscriberPtr);
    bool removeSubscriber(MeasSubscriberIC* i_subscriberPtr);
    // Walks the entries: from NULL the first slot, from an entry's slot the
    // next. False, with the pointer NULL, after the last entry, on an empty
    // list and for a pointer that is no entry slot of this list.
    bool getNextSubscriber(MeasSubscriberIC* const*& io_rpPrevSubscriberPtr) const;
    unsigned getNumEntries() const { return m_nrEntries; }

private:
    MeasSubscriberIC* m_subscriber[MAXNUM_SUBSCRIBERS] = {};
    unsigned m_nrEntries = 0;
};

class MeasMdlIC {
public:
    MeasMdlIC() = default;
    MeasMdlIC(const MeasMdlIC&) = delete;
    MeasMdlIC& operator=(const MeasMdlIC&) = delete;
    virtual ~MeasMdlIC() = default;

    virtual void notifySubscribers() = 0;
    virtual bool subscribe(MeasSubscriberIC* i_pSubscriber) = 0;
    virtual bool unsubscribe(MeasSubscriberIC* i_pSubscriber) = 0;
    virtual bool isValid() const = 0;
};

// The values are public: the controller writes them and the dialogs read
// them. Radians and metres; HUGE_VAL where a read failed or nothing was
// read since construction or reset. The Cur values are read in mode 22, the
// Meas values in mode 23, and a Last value is a Meas value kept on request.
class MeasMdlC : public MeasMdlIC {
public:
    MeasMdlC() { clearValues(); }

    void notifySubscribers() override;
    bool subscribe(MeasSubscriberIC* i_pSubscriber) override;
    bool unsubscribe(MeasSubscriberIC* i_pSubscriber) override;
    bool isValid() const override;
    // Every value unset, every flag false, m_bChanged set; the subscribers
    // stay.
    virtual void reset();

    const SubscriberLstC& getSubscribers() const { return m_measSubLst; }

    // Written since the subscribers were last told.
    bool m_bChanged = true;

private:
    void clearValues();

    SubscriberLstC m_measSubLst;

public:
    double m_hzCur = HUGE_VAL;
    double m_hzMeas = HUGE_VAL;
    double m_hzLast = HUGE_VAL;
    double m_vCur = HUGE_VAL;
    double m_vMeas = HUGE_VAL;
    double m_vLast = HUGE_VAL;
    double m_slopeDistCur = HUGE_VAL;
    double m_slopeDistMeas = HUGE_VAL;
    double m_slopeDistLast = HUGE_VAL;
    double m_horDistMeas = HUGE_VAL;
    double m_horDistLast = HUGE_VAL;
    double m_heightDiffCur = HUGE_VAL;
    double m_heightDiffMeas = HUGE_VAL;
    double m_heightDiffLast = HUGE_VAL;
    double m_reflHeight = HUGE_VAL;
    bool m_bAnglesValid = false;
    bool m_bDistValid = false;
    // A distance was measured on the measure dialog and no record has
    // followed it yet.
    bool m_bDistUnrecorded = false;
    // Short 171 is 0.
    bool m_bCorr171 = false;
    bool m_bCorr179 = false;
    // Short 173; 178 and 173 of a record follow it (short 178 is not read).
    bool m_bComp173 = false;
    bool m_bCorr178 = false;
    bool m_bCorr173 = false;
    bool m_bCorr176 = false;
};

class MeasCtrlC {
public:
    explicit MeasCtrlC(MeasMdlC* i_pMeasMdl) : m_pMeasMdl(i_pMeasMdl) {}
    MeasCtrlC(const MeasCtrlC&) = delete;
    MeasCtrlC& operator=(const MeasCtrlC&) = delete;
    virtual ~MeasCtrlC() = default;

    // Each returns whether what it measured can be used.
    virtual bool measureAngles();
    virtual bool measureDist();
    virtual bool measureAll();
    // A distance when the signal is strong enough, else the distance is
    // cleared; then the angles.
    virtual void measureAuto();
    // Clears the measured distance and reads everything again.
    virtual void refresh(bool i_keep);
    // The type-10 record of the model's measurement; nothing for NULL.
    virtual void fillMeasurement(FSMeasurementC* i_pMeasurement) const;
    // The reads only ever clear a validity flag; with i_keep the mode-23
    // values that read are copied into the Last values.
    virtual bool readAngles(bool i_keep);
    virtual bool readDistances(bool i_keep);
    virtual void readSettings();
    virtual void readReflectorHeight();
    // Writes *i_pHeight, or the model's height for NULL, to value 87.
    virtual bool setReflectorHeight(const double* i_pHeight);

    bool isValid() const;
    MeasMdlC* getMeasMdl() const { return m_pMeasMdl; }
    // The EDM signal (528) lies above the threshold of the EDM mode.
    bool isSignalSufficient() const;

private:
    MeasMdlC* m_pMeasMdl;
};

extern MeasMdlC& g_MeasMdl;
extern MeasCtrlC& g_MeasCtrl;

// The start-up list's entry: the model, then its controller; torn down in
// reverse.
void fstBuildMeasModel();
void fstTearDownMeasModel();
