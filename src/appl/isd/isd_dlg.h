// The instrument-settings dialogs that the measuring pages open over
// themselves: compensator, V mode, Hz direction, sector beep, reflector and
// instrument height. Each reads its setting when it is built, writes the
// choice or the height its softkey confirms, and closes itself; its last
// softkey and ESC close it without a change.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class KeyEvtC;

class IsdDialogC : public KeyCmdDispatchC<IsdDialogC, UserDialogAdgC> {
public:
    bool isValid() const override;

    static const char* getClassName() { return "IsdDialogC"; }

protected:
    IsdDialogC(IdT i_dialogId, IdT i_softkeysId, IdT i_firstSoftkey, IdT i_lastSoftkey);
    ~IsdDialogC() override;

    // The softkey's write; the last softkey writes nothing.
    virtual void onSoftkey(int i_index) = 0;

    IdT m_firstSoftkey;
    IdT m_lastSoftkey;

private:
    friend KeyCmdDispatchC<IsdDialogC, UserDialogAdgC>;
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void close(CommandC*& io_rpCmd);

    SoftkeysAdgC m_softkeys;
};

// A choice per field: the field of the stored setting shows text 44, every
// other text 45, and softkey i writes the setting of field i.
class IsdChoiceDlgC : public IsdDialogC {
public:
    static constexpr std::int16_t TXT_MARKED = 44;
    static constexpr std::int16_t TXT_UNMARKED = 45;
    static constexpr int MAX_CHOICES = 3;

    struct ChoiceS {
        IdT m_dialogId;
        IdT m_firstField;
        int m_nofChoices;
        IdT m_softkeysId;
        std::uint16_t m_staId;
        // The value that field i stands for and softkey i writes.
        std::int16_t m_values[MAX_CHOICES];
    };

    bool isValid() const override;
    // The field shown marked; -1 for none.
    int getMarked() const { return m_marked; }

protected:
    explicit IsdChoiceDlgC(const ChoiceS& i_choice);
    ~IsdChoiceDlgC() override;

    void mark(int i_index);
    void onSoftkey(int i_index) override;

    const ChoiceS& m_choice;

private:
    int m_marked = -1;
    WStringC m_marks[MAX_CHOICES];
    StringAdgC m_field0;
    StringAdgC m_field1;
    StringAdgC m_field2;
};

// Shorts 173 and 178: 173 = 0 is off whatever 178 holds.
class IsdCompensatorC : public IsdChoiceDlgC {
public:
    static constexpr IdT DIALOG_ID = 2000;
    IsdCompensatorC();
    static const char* getClassName() { return "IsdCompensatorC"; }

protected:
    void onSoftkey(int i_index) override;
};
static_assert(fitsDlgPool<IsdCompensatorC>());

#define QUARLO_ISD_CHOICE(NAME, DIALOG)                                                                        \
    class NAME : public IsdChoiceDlgC {                                                                        \
    public:                                                                                                    \
        static constexpr IdT DIALOG_ID = DIALOG;                                                               \
        NAME();                                                                                                \
        static const char* getClassName() { return #NAME; }                                                    \
    };                                                                                                         \
    static_assert(fitsDlgPool<NAME>())

QUARLO_ISD_CHOICE(IsdVModeC, 2020);
QUARLO_ISD_CHOICE(IsdHzDirC, 2040);
QUARLO_ISD_CHOICE(IsdSectorBeepC, 2050);

// A height read as measured and written back as entered, in metres.
class IsdHeightDlgC : public IsdDialogC {
public:
    // How the height is read: as measured unless replaced.
    using ReadFn = bool (*)(std::int16_t i_id, std::int16_t i_mode, double* o_pDisplay, double* o_pValue);
    static ReadFn s_pfnRead;

    bool isValid() const override;
    double getHeight() const { return m_height; }

protected:
    IsdHeightDlgC(IdT i_dialogId, std::uint16_t i_sysId);
    ~IsdHeightDlgC() override;

    void onSoftkey(int i_index) override;

private:
    std::uint16_t m_sysId;
    double m_height = HUGE_VAL;
    DistanceAdgC m_heightAdg;
};

#define QUARLO_ISD_HEIGHT(NAME, DIALOG, SYS_ID)                                                                 \
    class NAME : public IsdHeightDlgC {                                                                        \
    public:                                                                                                    \
        static constexpr IdT DIALOG_ID = DIALOG;                                                               \
        NAME() : IsdHeightDlgC(DIALOG, SYS_ID) {}                                                              \
        static const char* getClassName() { return #NAME; }                                                    \
    };                                                                                                         \
    static_assert(fitsDlgPool<NAME>())

QUARLO_ISD_HEIGHT(IsdHrInputDlgC, 2060, 87);
QUARLO_ISD_HEIGHT(IsdHiInputDlgC, 2070, 88);
