// Base of the view objects of a dialog's widget tree. Only what the dialog
// stack needs so far: the widget tree and its factory build on it.
#pragma once

#include <cstdint>

#include "lib_mmi/evthdlr.h"

class WidgetC : public EventHandlerC {
public:
    using TypeT = std::int32_t;

    static constexpr TypeT WDG_INVALID = 1;
    static constexpr TypeT WDG_DIALOG = 3;

    explicit WidgetC(TypeT i_type);
    virtual ~WidgetC() = default;

    bool isValid() const override;
    TypeT getType() const { return m_type; }

private:
    TypeT m_type;
};
