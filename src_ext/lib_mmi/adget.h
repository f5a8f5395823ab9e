// Adgets: the controller and model behind a widget. DialogAdgC is the adget
// of a whole dialog; its id is the dialog id, and it builds its widget tree
// (its view) while it is the top dialog of its application and drops it when
// covered or closed.
#pragma once

#include <cstdint>

#include "lib_mmi/evthdlr.h"

class WidgetC;

class AdgetC : public EventHandlerC {
public:
    using IdT = std::int16_t;

    // An adget whose registration failed.
    static constexpr IdT ADG_INVALID = 1;
    // An adget that is never registered and never found by id.
    static constexpr IdT ADG_UNUSED = 2;

    AdgetC(int i_wdgType, IdT i_id);
    virtual ~AdgetC() = default;

    virtual int getWidgetType() const { return m_wdgType; }
    bool isValid() const override;

    IdT getId() const { return m_id; }
    // The attached widget, none while no view exists; not owned.
    WidgetC* getWidget() const { return m_pWidget; }
    void setWidget(WidgetC* i_pWidget) { m_pWidget = i_pWidget; }

protected:
    AdgetC(const AdgetC&) = delete;
    AdgetC& operator=(const AdgetC&) = delete;

private:
    int m_wdgType;
    IdT m_id;
    WidgetC* m_pWidget;
};

class DialogAdgC : public AdgetC {
public:
    explicit DialogAdgC(IdT i_id);
    // The view must be gone before the dialog adget is.
    ~DialogAdgC() override;

    bool isValid() const override;

    // Builds the dialog's widget tree; false when it cannot be built.
    virtual bool createView();
    // Drops the widget tree.
    virtual void destroyView();
    // Program dialogs fill their fields here; the view exists.
    virtual void onActivate();
    virtual void onDeactivate();
    // True when the object was taken from a class pool: the dialog stack
    // then owns it.
    virtual bool isPoolObject() const = 0;
};
