// The softkeys adget: what the function keys F1..F4 do.
//
// The softkey bar of the page on show (SoftkeysWdgC) knows which softkey id
// lies under each key on its current level; this adget, its controller,
// knows the command of each softkey id and answers a function key with a
// clone of that command. Every softkeys adget predefines six softkeys: an
// empty action, the three level changes of the bar and the two ways to
// start editing the focused field. A program dialog (and the message box)
// keeps one as a member and adds its own softkeys.
#pragma once

#include <cstdint>

#include "lib_mmi/adget.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/sklvlcmd.h"

class SoftkeysWdgC;

class SoftkeysAdgC : public LeafAdgC {
public:
    using SoftkeyIdT = std::int16_t;

    static constexpr std::int16_t MAX_NO_OF_DEFINED_SOFTKEYS = 32;

    // The predefined softkeys.
    static constexpr SoftkeyIdT SK_ID_NOP = 0;
    static constexpr SoftkeyIdT SK_ID_LEVEL_NEXT = 30001;
    static constexpr SoftkeyIdT SK_ID_LEVEL_PREV = 30002;
    static constexpr SoftkeyIdT SK_ID_LEVEL_FIRST = 30003;
    // Edit the focused field's shown value; start a new entry there.
    static constexpr SoftkeyIdT SK_ID_EDIT = 30004;
    static constexpr SoftkeyIdT SK_ID_NEW = 30005;

    // i_id: the adget id the dialog's softkey bar names.
    explicit SoftkeysAdgC(IdT i_id);
    ~SoftkeysAdgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override;
    bool isValueValid() const override { return true; }
    // The bar paints its labels itself.
    const WStringC* getString() override { return nullptr; }
    // A function key: the clone of the command of the softkey under it, or
    // a no-op when there is none.
    virtual void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);

    // The command is a prototype that stays with its owner; a function key
    // sends clones of it. An id may be added more than once: the first entry
    // wins. False when the table is full.
    bool addSoftkey(SoftkeyIdT i_softkeyId, CommandC* i_pCmd);
    // The prototype of the first entry with the id, or none. Softkey 0 (the
    // empty action) sounds the alarm first.
    CommandC* findSoftkey(SoftkeyIdT i_softkeyId);
    std::int16_t getNoOfSoftkeys() const { return m_noOfSoftkeys; }
    static std::int16_t getMaxNoOfSoftkeys() { return MAX_NO_OF_DEFINED_SOFTKEYS; }
    // The softkey under the function key pressed last; -1 before any.
    SoftkeyIdT getLastSoftkeyId() const { return m_lastSoftkeyId; }

    // Relabel and read the labels of the bar on show; false without bar.
    bool setSoftkeyText(SoftkeyIdT i_softkeyId, const WStringC& i_rText);
    bool getSoftkeyText(SoftkeyIdT i_softkeyId, WStringC* o_pText) const;

    // The bar this adget answers through, none without view.
    SoftkeysWdgC* getSoftkeysWdg() const;

    static const char* getClassName() { return "SoftkeysAdgC"; }

private:
    struct SoftkeyEntryS {
        SoftkeyIdT id;
        CommandC* pCmd;
    };

    // The prototype of the first entry with the id, or none; says nothing.
    CommandC* entryOf(SoftkeyIdT i_softkeyId) const;

    // The keys the edit softkeys carry to the editor factory.
    static KeyEvtC& editKey();
    static KeyEvtC& newKey();

    SKLvlCmdC m_skLevelNext;
    SKLvlCmdC m_skLevelPrev;
    SKLvlCmdC m_skLevelFirst;
    EdCmdC m_edCmdEdit;
    EdCmdC m_edCmdNew;
    NopCmdC m_nopCmd;
    SoftkeyEntryS m_softkeyTable[MAX_NO_OF_DEFINED_SOFTKEYS];
    std::int16_t m_noOfSoftkeys;
    SoftkeyIdT m_lastSoftkeyId;
};
