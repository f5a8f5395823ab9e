// The code list. The list (7600) shows the entries whose code matches a
// pattern, one at a time with its description, attribute names and
// defaults; LEFT and RIGHT on the code step through them; its softkeys
// start a new code (7621), delete the shown entry (7622) or leave (7623).
// The new-code dialog (7630) fills the data manager's working code record
// over several pages; typing the code of an existing entry loads it, so
// that storing replaces it.
#pragma once

#include "appl/dam/dam_dlg.h"
#include "lib_fld/fs_code.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"

class KeyEvtC;

class DamEvd41DlgC : public DamKeyDlgC<DamEvd41DlgC> {
public:
    static constexpr IdT DLG_ID = 7600;
    static constexpr IdT ADG_PATTERN = 7601;
    static constexpr IdT ADG_CODE = 7602;
    static constexpr IdT ADG_SOFTKEYS = 7620;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEW = 7621;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DELETE = 7622;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LEAVE = 7623;
    static constexpr int NOF_ATTRIBUTES = FSCodeListEntryC::MAX_ATTRIBUTES;

    explicit DamEvd41DlgC(DamApplC* i_pAppl);
    ~DamEvd41DlgC() override;

    bool isValid() const override;
    void onActivate() override;
    // The iterator's entry shown when it restores and is live; else every
    // text empty and false.
    bool showCode();

    static const char* getClassName() { return "DamEvd41DlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend DamKeyDlgC<DamEvd41DlgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    // The entries of the pattern from the first, the first live one shown.
    void showFirst();
    void deleteShown();

    WStringC m_pattern;
    WStringC m_code;
    WStringC m_description;
    WStringC m_names[NOF_ATTRIBUTES];
    WStringC m_defaults[NOF_ATTRIBUTES];
    StringAdgC m_patternAdg;
    SelectionListAdgC m_codeAdg;
    StringAdgC m_descriptionAdg;
    StringAdgC m_nameAdgs[NOF_ATTRIBUTES];
    StringAdgC m_defaultAdgs[NOF_ATTRIBUTES];
    SoftkeysAdgC m_softkeys;
    FSCodeIteratorC m_codes;
};

static_assert(fitsDlgPool<DamEvd41DlgC>());

class DamEvd42DlgC : public DamKeyDlgC<DamEvd42DlgC> {
public:
    static constexpr IdT DLG_ID = 7630;
    static constexpr IdT ADG_CODE = 7631;
    static constexpr IdT ADG_DESCRIPTION = 7632;
    static constexpr IdT ADG_FIRST_NAME = 7633;
    static constexpr IdT ADG_FIRST_DEFAULT = 7641;
    static constexpr IdT ADG_SOFTKEYS = 7649;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE = 7650;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 7651;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEXT_PAGE = 7652;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LEAVE = 7653;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_PREV_PAGE = 7654;
    static constexpr int NOF_ATTRIBUTES = FSCodeListEntryC::MAX_ATTRIBUTES;

    explicit DamEvd42DlgC(DamApplC* i_pAppl);
    ~DamEvd42DlgC() override;

    bool isValid() const override;
    void onActivate() override;
    // The fields from the working code record.
    void showCode();

    static const char* getClassName() { return "DamEvd42DlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend DamKeyDlgC<DamEvd42DlgC>;
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleSoftkey(CommandC*& io_rpCmd);
    void store();

    WStringC m_code;
    WStringC m_description;
    WStringC m_names[NOF_ATTRIBUTES];
    WStringC m_defaults[NOF_ATTRIBUTES];
    StringAdgC m_codeAdg;
    StringAdgC m_descriptionAdg;
    StringAdgC m_nameAdgs[NOF_ATTRIBUTES];
    StringAdgC m_defaultAdgs[NOF_ATTRIBUTES];
    SoftkeysAdgC m_softkeys;
    FSCodeListEntryC* m_pRecord;
    bool m_bChanged = false;

    // Tests type what the keypad cannot.
    friend struct DamTestAccess;
};

static_assert(fitsDlgPool<DamEvd42DlgC>());
