// The code-entry dialog base: a program dialog that also carries the code
// fields of the one current code (adget ids relative to a layout base L:
// L+1 the search softkey, L+2 .. L+9 the code fields, L+10 the softkey bar).
// Derived dialogs pass it every event and command they do not handle.
#pragma once

#include <cstdint>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class CseDataC;
class CseQuickCodeC;
class KeyEvtC;

class LiteCodingDlgC : public KeyCmdDispatchC<LiteCodingDlgC, UserDialogAdgC> {
public:
    // Offsets of the fields from the layout base.
    static constexpr IdT FIELD_SEARCH_SOFTKEY = 1;
    static constexpr IdT FIELD_CODE = 2;
    static constexpr IdT FIELD_PENDING = 3;
    static constexpr IdT FIELD_SEARCH = 4;
    static constexpr IdT FIELD_LIST = 5;
    static constexpr IdT FIELD_POSITION = 6;
    static constexpr IdT FIELD_CODE_ENTRY = 7;
    static constexpr IdT FIELD_DESCRIPTION = 8;
    static constexpr IdT FIELD_QUICK_CODE = 9;
    static constexpr IdT FIELD_SOFTKEYS = 10;

    // i_bNoInit: the dialog where codes are chosen (the code selection).
    LiteCodingDlgC(IdT i_dialogId, IdT i_layoutBase, bool i_bNoInit);
    ~LiteCodingDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;
    // Shows the current code in the code fields.
    virtual void refreshFields();

    bool isCodePending() const;
    void setPendingAndRefresh(bool i_bPending);
    void refreshPendingMarker();
    bool recordCode(const DateTimeC& i_stamp, char i_applId, char i_subApplId, const char* i_pcPointId,
                    const char* i_pcJobName);
    static bool isParam138Clear();
    bool hasOpenMandatoryAttributes() const;
    // Replaces the command by one that starts the coding program in i_mode.
    void startCodingAppl(CommandC*& io_rpCmd, int i_mode);
    // The measuring pages' quick-code softkey.
    void toggleQuickCoding(CommandC*& io_rpCmd);
    bool isQuickCoding() const { return m_bQuickCoding; }
    void setResult(int i_result) { m_result = i_result; }

    // The first coding dialog made and still there; none without.
    static LiteCodingDlgC* getFirstInstance();
    // After the code list was replaced: the code field of that dialog shows
    // that its code is gone.
    static void refreshCodeField();

    static const char* getClassName() { return "LiteCodingDlgC"; }

protected:
    friend KeyCmdDispatchC<LiteCodingDlgC, UserDialogAdgC>;
    // The code fields' commands; others are not this dialog's.
    virtual void handleUserCmd(CommandC*& io_rpCmd);
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void startSearch(CommandC*& io_rpCmd);

    IdT getLayoutBase() const { return m_layoutBase; }
    IdT fieldId(IdT i_offset) const { return static_cast<IdT>(m_layoutBase + i_offset); }
    bool isNoInit() const { return m_bNoInit; }
    // The program whose points the page records: a code taken on it is
    // that program's. None for a page that does not know it.
    void setPageApplId(char i_applId) { m_applId = i_applId; }
    int getDlgResult() const { return m_result; }
    CseDataC* getCseData() const { return m_pCseData; }
    SoftkeysAdgC& getSoftkeys() { return m_softkeys; }
    const SoftkeysAdgC& getSoftkeys() const { return m_softkeys; }
    // The sender is the softkey bar and its softkey i_offset was pressed.
    bool isSoftkey(const CommandC* i_pCmd, IdT i_offset) const;
    StringAdgC& getCodeEntryAdg() { return m_codeEntryAdg; }
    // The text that field i_offset shows and edits; none for another field.
    virtual WStringC* fieldText(IdT i_offset);

private:
    IdT m_layoutBase;
    bool m_bNoInit;
    char m_applId = 0;
    CseDataC* m_pCseData;
    WStringC m_codeText;
    WStringC m_pendingText;
    WStringC m_searchText;
    WStringC m_listText;
    WStringC m_positionText;
    WStringC m_codeEntryText;
    WStringC m_descriptionText;
    WStringC m_quickCodeText;
    UserCmdC m_softkeyCmd;
    UserCmdC m_fieldCmd;
    StringAdgC m_codeAdg;
    StringAdgC m_pendingAdg;
    StringAdgC m_searchAdg;
    SelectionListAdgC m_listAdg;
    StringAdgC m_positionAdg;
    StringAdgC m_codeEntryAdg;
    StringAdgC m_descriptionAdg;
    StringAdgC m_quickCodeAdg;
    SoftkeysAdgC m_softkeys;
    int m_result = 0;
    CseQuickCodeC* m_pQuickCode = nullptr;
    bool m_bQuickCoding = false;
    // The quick code is handling a key: a box it shows deactivates the
    // dialog, which must not delete it under its feet.
    bool m_bQuickCodeBusy = false;

    static LiteCodingDlgC* s_pFirstCodingDlg;

protected:
    // For the attribute fields of the full coding dialog.
    UserCmdC* getFieldCmd() { return &m_fieldCmd; }
};
