// The state queue of a job transfer and the XML tag tracker that the job
// export applies to its output lines.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mmii/classpool.h"

// A ring of state codes: the transfer's next steps, the front one first.
class StateQueueC {
public:
    static constexpr std::uint16_t SIZE = 12;
    // What an empty queue gives.
    static constexpr std::int16_t EMPTY = 11;

    void clear() { m_read = m_write = 0; }
    void push(std::int16_t i_code);
    std::int16_t peek() const { return isEmpty() ? EMPTY : m_codes[m_read]; }
    void setCurrent(std::int16_t i_code);
    void advance();
    bool isEmpty() const { return m_read == m_write; }

private:
    std::int16_t m_codes[SIZE] = {};
    std::uint16_t m_read = 0;
    std::uint16_t m_write = 0;
};

// Keeps the exported lines of an XML format well formed: once a text began
// with an XML declaration, a start tag whose element is still open closes
// that element (and every element opened inside it) first, and an end tag
// closes the elements left open inside its own. The open elements are one
// shared stack.
class XmlC {
public:
    static constexpr std::uint16_t MAX_DEPTH = 10;
    static constexpr std::size_t MAX_TAG = 56;
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 1;

    XmlC() = default;

    // True when the text begins with "<?xml " in full (at most i_length
    // characters are looked at); the answer is kept.
    bool detect(const char* i_pText, std::size_t i_length);
    bool isXml() const { return m_bXml; }
    std::uint16_t getDepth() const { return m_depth; }
    // Copies the line into o_pOut (at most i_capacity - 1 characters and a
    // NUL), with the end tags it needs inserted; false when it was cut.
    bool process(char* o_pOut, std::size_t i_capacity, const char* i_pLine);

    CLASS_POOL_MEMBERS;

private:
    class OutputC;

    // The stack index of the name, or -1.
    int find(const char* i_pName) const;
    // Inserts an end tag for every element from the top down to i_index
    // (included) at the output position i_at, and pops them.
    void closeDownTo(int i_index, OutputC& io_out, std::size_t i_at);
    void endStartTag(const char* i_pName, bool i_bEmpty, OutputC& io_out, std::size_t i_at, bool& o_bPushed);
    void endEndTag(const char* i_pName, OutputC& io_out, std::size_t i_at);

    bool m_bXml = false;
    std::uint16_t m_depth = 0;
};
