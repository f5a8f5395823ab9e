// Adgets: the controller and model behind a widget. Widgets are read from
// the UI package and know only an adget id; adgets are program objects that
// register under that id, so that a widget finds its adget when it is built
// and the adget finds its widget through the pointer the widget hands it.
//
// DialogAdgC is the adget of a whole dialog; its id is the dialog id. It
// builds its widget tree (its view) while it is the top dialog of its
// application, drops it when covered or closed, and keeps the current page
// and focus in a memento meanwhile. LeafAdgC is the base of every field's
// adget: the text the field shows, its command, and whether it is shown.
// LeafEdAdgC adds editing in place: the keys that start an entry start the
// single editor with the input method in front of the field, and ENTER or
// ESC end the edit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/bitmap.h"
#include "lib_mmi/evthdlr.h"
#include "lib_mmi/timer.h"
#include "lib_mmi/wstring.h"

class CommandC;
class DialogWdgC;
class DialogWdgMementoC;
class KeyEvtC;
class TimerEvtC;
class WidgetC;

class AdgetC : public EventHandlerC {
public:
    using IdT = std::int16_t;

    // An adget whose registration failed; also the registry's answer when
    // it removes an adget that was not registered.
    static constexpr IdT ADG_INVALID = 1;
    // An adget that is never registered and never found by id.
    static constexpr IdT ADG_UNUSED = 2;
    // The placeholder adget of widgets that have none of their own.
    static constexpr IdT ADG_NOT_SET = 3;

    // Registers the adget under i_id; an id that cannot be registered
    // leaves the adget with ADG_INVALID.
    AdgetC(int i_wdgType, IdT i_id);
    // Unregisters; the widget tree must have released the adget.
    virtual ~AdgetC();
    AdgetC(const AdgetC&) = delete;
    AdgetC& operator=(const AdgetC&) = delete;

    virtual int getWidgetType() const { return m_wdgType; }
    bool isValid() const override;

    IdT getId() const { return m_id; }
    // The attached widget, none while no view exists; not owned.
    WidgetC* getWidget() const { return m_pWidget; }
    void setWidget(WidgetC* i_pWidget) { m_pWidget = i_pWidget; }

    bool isFocusSkipped() const { return m_bFocusSkipped; }
    void setFocusSkipped(bool i_bSkipped) { m_bFocusSkipped = i_bSkipped; }
    bool isReadOnly() const { return m_bReadOnly; }
    void setReadOnly(bool i_bReadOnly) { m_bReadOnly = i_bReadOnly; }

    // The widget's position; (0, 0) without widget.
    PointC getPosition() const;
    // Moves the widget, keeping where it was for restorePosition.
    void moveTo(const PointC& i_rPos);
    void moveTo(int i_x, int i_y) { moveTo(PointC(i_x, i_y)); }
    void restorePosition();

private:
    int m_wdgType;
    IdT m_id;
    WidgetC* m_pWidget;
    bool m_bFocusSkipped;
    bool m_bReadOnly;
    PointC m_savedPos;
};

class DialogAdgC : public AdgetC {
public:
    // Longest memento text: four hexadecimal digits of the dialog id, the
    // view state, the terminator.
    static constexpr std::size_t MEMENTO_STRING_SIZE = 4 + 12 + 1;

    explicit DialogAdgC(IdT i_id);
    // Drops a view that is still there and the memento.
    ~DialogAdgC() override;

    bool isValid() const override;

    // Builds the dialog's widget tree from the UI package and brings back
    // the page and focus of the last view; false when the package holds no
    // layout for the dialog or the tree cannot be built.
    virtual bool createView();
    // Keeps the view state in the memento and drops the widget tree.
    virtual void destroyView();
    // Program dialogs fill their fields here; the view exists.
    virtual void onActivate();
    virtual void onDeactivate();
    // A program dialog answers false to start each view on its first page.
    virtual bool getRestoreMemento() const { return m_bRestoreMemento; }
    // Returns the previous value.
    virtual bool setRestoreMemento(bool i_bRestore);
    // A field became inactive: the focus moves off it the way the user was
    // moving.
    virtual void deactivateLeaf(AdgetC* i_pAdg, DialogAdgC* i_pDialogAdg);
    // A field became active again: the focus comes back onto it when it
    // lies on the way the user is moving.
    virtual void activateLeaf(AdgetC* i_pAdg, DialogAdgC* i_pDialogAdg);
    // True when the object was taken from a class pool: the dialog stack
    // then owns it.
    virtual bool isPoolObject() const = 0;

    // The view as its dialog widget; none while there is no view.
    DialogWdgC* getDialogWdg() const;
    // Focuses the field of the adget, on its page.
    bool setFocus(AdgetC* i_pAdg);
    // Focuses, on the current page, the field of the adget with this id.
    bool selectPage(IdT i_adgId);

    // The memento as text: the dialog id in four hexadecimal digits, then
    // the view state, terminated. False without memento, when the state
    // cannot be written whole or the buffer is smaller than
    // MEMENTO_STRING_SIZE.
    bool getMementoString(char* o_pBuf, std::size_t i_bufSize) const;
    // Takes a text made by getMementoString for this dialog.
    bool setMementoString(const char* i_pText);

    const DialogWdgMementoC* getMemento() const { return m_pDialogWdgMemento; }

private:
    void deleteMemento();

    DialogWdgMementoC* m_pDialogWdgMemento;
    bool m_bRestoreMemento;
};

class LeafAdgC : public AdgetC {
public:
    LeafAdgC(int i_wdgType, IdT i_id, int i_maxLen, CommandC* i_pCmd);

    bool isValid() const override;
    // Whether the value can be shown; value fields show dashes otherwise.
    virtual bool isValueValid() const { return true; }
    // The text the widget is to show, formatted afresh on each call; none
    // for a field that paints itself.
    virtual const WStringC* getString() { return nullptr; }
    // The widget tree binds (and focuses, or not) the field's widget.
    virtual void setWidget(bool i_bFocus, WidgetC* i_pWidget);
    using AdgetC::setWidget;

    // The command sent when the field is confirmed; not owned.
    CommandC* getFormat() const;
    const WStringC* getDisplayString() const { return &m_displayString; }
    void setDisplayString(const WStringC& i_rString) { m_displayString = i_rString; }
    int getMaxLen() const { return m_maxLen; }
    void setMaxLen(int i_maxLen) { m_maxLen = i_maxLen; }
    // The field width the layout gives the attached widget; 0 without.
    std::int16_t getWidgetValue() const;
    bool hasFocus() const;

    bool isInactive() const { return m_bInactive; }
    // An inactive field is not drawn and leaves the focus orders.
    void setInactive(DialogAdgC* i_pDialogAdg, bool i_bInactive);

protected:
    WStringC m_displayString;

private:
    int m_maxLen;
    CommandC* m_pCmd;
    bool m_bInactive;
};

class LeafEdAdgC : public LeafAdgC {
public:
    LeafEdAdgC(int i_wdgType, IdT i_id, int i_maxLen, CommandC* i_pCmd);
    // A field that goes while it is edited ends its edit.
    ~LeafEdAdgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    // Field adgets start the editor for their text, take its text into their
    // value and end the editor; the base only forgets the command's editor.
    // false: the edit cannot start or end as asked.
    virtual bool startEditing(CommandC*& io_rpEdCmd);
    virtual bool acceptEditing(CommandC*& io_rpEdCmd);
    virtual bool cancelEditing(CommandC*& io_rpEdCmd);
    virtual void handleTimerEvt(TimerEvtC* i_evt, CommandC*& io_rpCmd);

    // On: the blink phase toggles every i_interval ms.
    void setBlink(bool i_bOn, std::int16_t i_interval);
    bool isBlinkOn() const { return m_bBlinkOn; }

    static const char* getClassName() { return "LeafEdAdgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleIdleKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleEditingKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleEdCmd(CommandC*& io_rpCmd);
    void startEdit(CommandC*& io_rpCmd);
    // Answers whether the field's own command took the editor command's
    // place.
    bool acceptEdit(CommandC*& io_rpCmd);
    void endEdit(CommandC*& io_rpCmd);
    // The input method leaves the chain in front of the field.
    void takeDownIme();
    static bool clearCmdEditor(CommandC* i_pEdCmd);

    bool m_bBlinkOn;
    TimerC m_timer;
};
