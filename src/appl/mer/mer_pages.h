// The four layouts of the measure-and-record page. Each is the one page
// class under its own layout id.
#pragma once

#include "appl/mer/mer_base.h"

class Mer1DlgC : public MerBaseDlgC {
public:
    // Dialog id and base of the field ids in one. The highest offset in FieldE is 75, so fields
    // 300 to 375 stay clear of the next layout at 400.
    static constexpr IdT LAYOUT_ID = 300;
    explicit Mer1DlgC(MeasRecC* i_pAppl);
    ~Mer1DlgC() override;
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override;
};

class Mer2DlgC : public MerBaseDlgC {
public:
    static constexpr IdT LAYOUT_ID = 400;
    explicit Mer2DlgC(MeasRecC* i_pAppl);
    ~Mer2DlgC() override;
    bool isValid() const override;
};

class Mer3DlgC : public MerBaseDlgC {
public:
    static constexpr IdT LAYOUT_ID = 500;
    explicit Mer3DlgC(MeasRecC* i_pAppl);
    ~Mer3DlgC() override;
    bool isValid() const override;
};

class Mer4DlgC : public MerBaseDlgC {
public:
    static constexpr IdT LAYOUT_ID = 600;
    explicit Mer4DlgC(MeasRecC* i_pAppl);
    ~Mer4DlgC() override;
    bool isValid() const override;
};

// None of the four classes adds a data member; one that does needs its own check here.
static_assert(fitsDlgPool<Mer1DlgC>() && fitsDlgPool<Mer4DlgC>());
