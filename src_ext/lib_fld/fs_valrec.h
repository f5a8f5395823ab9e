// Records made only of texts, doubles and shorts. Most program records are
// such: a point id or two, a few values, in an order of their own. Each of
// them describes its stream order once, as a layout, and this base writes and
// reads it; the record classes add nothing but named accessors.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "lib_fld/fs_item.h"

// One field of a stored layout: its encoding and the member it comes from,
// numbered from 1 as the accessors number them (getText2 is text 2,
// getValue4 is value 4, the point id is text 1).
struct FSFieldT {
    enum KindT : std::uint8_t { TEXT, VALUE, SHORT };

    KindT m_kind;
    std::uint8_t m_nNumber;

    static constexpr FSFieldT text(int i_nNumber) { return {TEXT, static_cast<std::uint8_t>(i_nNumber)}; }
    static constexpr FSFieldT value(int i_nNumber) { return {VALUE, static_cast<std::uint8_t>(i_nNumber)}; }
    static constexpr FSFieldT shortValue(int i_nNumber) { return {SHORT, static_cast<std::uint8_t>(i_nNumber)}; }
};

class FSValueRecordC : public FSRecordC {
public:
    static constexpr int MAX_TEXTS = 4;
    static constexpr int MAX_VALUES = 6;
    static constexpr int MAX_SHORTS = 2;

    using LayoutT = std::span<const FSFieldT>;

    // A layout whose fields all name members of the record; anything else
    // does not compile.
    template <std::size_t N>
    static consteval std::array<FSFieldT, N> layout(const FSFieldT (&i_fields)[N])
    {
        for (const FSFieldT& field : i_fields) {
            const int limit = field.m_kind == FSFieldT::TEXT    ? MAX_TEXTS
                              : field.m_kind == FSFieldT::VALUE ? MAX_VALUES
                                                                : MAX_SHORTS;
            if (field.m_nNumber < 1 || field.m_nNumber > limit) {
                throw "layout names a field the record does not have";
            }
        }
        return std::to_array(i_fields);
    }

    ~FSValueRecordC() override;

    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

protected:
    FSValueRecordC(std::uint8_t i_nType, LayoutT i_layout);

    template <int N>
    const char* text() const
    {
        static_assert(N >= 1 && N <= MAX_TEXTS);
        return m_szTexts[N - 1];
    }
    // At most 16 characters.
    template <int N>
    void setText(const char* i_pText)
    {
        static_assert(N >= 1 && N <= MAX_TEXTS);
        setModified();
        copyText(m_szTexts[N - 1], i_pText);
    }
    template <int N>
    double value() const
    {
        static_assert(N >= 1 && N <= MAX_VALUES);
        return m_dValues[N - 1];
    }
    template <int N>
    void setValue(double i_dValue)
    {
        static_assert(N >= 1 && N <= MAX_VALUES);
        setModified();
        m_dValues[N - 1] = i_dValue;
    }
    template <int N>
    std::int16_t shortValue() const
    {
        static_assert(N >= 1 && N <= MAX_SHORTS);
        return m_sShorts[N - 1];
    }
    template <int N>
    void setShortValue(std::int16_t i_sValue)
    {
        static_assert(N >= 1 && N <= MAX_SHORTS);
        setModified();
        m_sShorts[N - 1] = i_sValue;
    }

    // The nearest earlier record of the type in the field book, looked up
    // once and kept until the object holds another record.
    FSAddressC getRelatedRecId(std::uint8_t i_nType);

private:
    LayoutT m_layout;
    char m_szTexts[MAX_TEXTS][TEXT_SIZE] = {};
    double m_dValues[MAX_VALUES] = {};
    std::int16_t m_sShorts[MAX_SHORTS] = {};
    FSAddressC m_relatedRecId;
};
