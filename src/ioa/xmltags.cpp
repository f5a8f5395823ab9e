/*
 * Queues the state codes of a job transfer in a fixed ring, and mends the nesting of exported XML
 * lines while copying them. The answer of detect decides whether process tracks tags or only
 * copies. While tracking, process scans the line character by character; once a tag name is
 * complete, endStartTag or endEndTag looks it up among the open elements, and closeDownTo inserts
 * the missing end tags in front of that tag. The open elements outlive the call, so lines must
 * come in their output order.
 */
#include "ioa/xmltags.h"

#include <cstring>

#include "plat/debug.h"

// ---------------------------------------------------------------------------
// StateQueueC

void StateQueueC::push(std::int16_t i_code)
{
    // One slot stays free because equal indices mean an empty ring, so 12 slots hold at most 11
    // codes: with m_read 0 and m_write 11, next is 0 and the push is refused.
    const auto next = static_cast<std::uint16_t>((m_write + 1) % SIZE);
    // A full ring keeps its codes: the newest one would overwrite the front.
    if (!QUARLO_ASSERT(next != m_read)) {
        return;
    }
    m_codes[m_write] = i_code;
    m_write = next;
}

void StateQueueC::setCurrent(std::int16_t i_code)
{
    if (!isEmpty()) {
        m_codes[m_read] = i_code;
    }
}

void StateQueueC::advance()
{
    if (!isEmpty()) {
        m_read = static_cast<std::uint16_t>((m_read + 1) % SIZE);
    }
}

// ---------------------------------------------------------------------------
// XmlC

namespace {

// The names are shared by all XmlC objects while each counts its own depth, so only one may track
// at a time.
char s_tagStack[XmlC::MAX_DEPTH][XmlC::MAX_TAG + 1];

constexpr char XML_DECLARATION[] = "<?xml ";
constexpr std::size_t XML_DECLARATION_LENGTH = sizeof(XML_DECLARATION) - 1;

alignas(std::max_align_t) unsigned char s_aucXmlChunks[MemoryManagerC::storageSize(sizeof(XmlC),
                                                                                    XmlC::NOF_POOL_CHUNKS)];

// The printable characters up to 'z', less those that end a name.
bool isNameChar(char i_char)
{
    return i_char >= '!' && i_char <= 'z' && i_char != '/' && i_char != '>' && i_char != '<';
}

} // namespace

constinit ClassPoolC XmlC::s_pool{"XmlC", s_aucXmlChunks, sizeof(XmlC), XmlC::NOF_POOL_CHUNKS};

// The processed line, bounded by its buffer.
class XmlC::OutputC {
public:
    OutputC(char* o_pOut, std::size_t i_capacity) : m_pOut(o_pOut), m_capacity(i_capacity) {}

    std::size_t size() const { return m_size; }
    bool isCut() const { return m_bCut; }

    void put(char i_char)
    {
        // One byte is kept for the NUL: a capacity of 8 takes 7 characters.
        if (m_size + 1 < m_capacity) {
            m_pOut[m_size++] = i_char;
        } else {
            m_bCut = true;
        }
    }
    // Puts i_pText in front of what stands from i_at on.
    void insert(std::size_t i_at, const char* i_pText)
    {
        const std::size_t length = std::strlen(i_pText);
        // The text goes in whole or not at all, so no partial end tag is written.
        if (m_size + length + 1 > m_capacity) {
            m_bCut = true;
            return;
        }
        std::memmove(m_pOut + i_at + length, m_pOut + i_at, m_size - i_at);
        std::memcpy(m_pOut + i_at, i_pText, length);
        m_size += length;
    }
    void end()
    {
        if (m_capacity > 0) {
            m_pOut[m_size] = '\0';
        }
    }

private:
    char* m_pOut;
    std::size_t m_capacity;
    std::size_t m_size = 0;
    bool m_bCut = false;
};

bool XmlC::detect(const char* i_pText, std::size_t i_length)
{
    // Each call replaces the answer, so a later text without the declaration turns tracking off.
    m_bXml = i_pText != nullptr && i_length >= XML_DECLARATION_LENGTH &&
             std::strncmp(i_pText, XML_DECLARATION, XML_DECLARATION_LENGTH) == 0;
    return m_bXml;
}

int XmlC::find(const char* i_pName) const
{
    // Searched from the top, so the innermost of equal names is found.
    for (int i = m_depth - 1; i >= 0; --i) {
        if (std::strcmp(s_tagStack[i], i_pName) == 0) {
            return i;
        }
    }
    return -1;
}

void XmlC::closeDownTo(int i_index, OutputC& io_out, std::size_t i_at)
{
    char endTags[MAX_DEPTH * (MAX_TAG + 4)] = {};
    std::size_t length = 0;
    // Innermost first: with job, point, code open and i_index 1, this gives the end tags of code,
    // then point, and leaves depth 1.
    for (int i = m_depth - 1; i >= i_index; --i) {
        for (const char* p : {"</", static_cast<const char*>(s_tagStack[i]), ">\n"}) {
            const std::size_t n = std::strlen(p);
            std::memcpy(endTags + length, p, n);
            length += n;
        }
    }
    endTags[length] = '\0';
    io_out.insert(i_at, endTags);
    m_depth = static_cast<std::uint16_t>(i_index);
}

void XmlC::endStartTag(const char* i_pName, bool i_bEmpty, OutputC& io_out, std::size_t i_at, bool& o_bPushed)
{
    o_bPushed = false;
    const int index = find(i_pName);
    // An open element of the same name ends here with all inside it, so a new point becomes the
    // sibling of the last one, not its child.
    if (index >= 0) {
        closeDownTo(index, io_out, i_at);
    }
    // Beyond MAX_DEPTH the element stays untracked, and o_bPushed false keeps its "/>" from
    // popping another one.
    if (!i_bEmpty && m_depth < MAX_DEPTH) {
        std::strcpy(s_tagStack[m_depth++], i_pName);
        o_bPushed = true;
    }
}

void XmlC::endEndTag(const char* i_pName, OutputC& io_out, std::size_t i_at)
{
    // An end tag without a name closes the innermost element.
    if (i_pName[0] == '\0') {
        if (m_depth > 0) {
            --m_depth;
        }
        return;
    }
    const int index = find(i_pName);
    if (index < 0) {
        return;
    }
    // Only the elements above index need inserted tags; the line itself brings the end tag for
    // index.
    if (index + 1 < m_depth) {
        closeDownTo(index + 1, io_out, i_at);
    }
    m_depth = static_cast<std::uint16_t>(index);
}

bool XmlC::process(char* o_pOut, std::size_t i_capacity, const char* i_pLine)
{
    OutputC out(o_pOut, i_capacity);
    if (!m_bXml) {
        for (const char* p = i_pLine; *p != '\0'; ++p) {
            out.put(*p);
        }
        out.end();
        return QUARLO_ASSERT(!out.isCut());
    }

    enum { OUTSIDE, AFTER_LT, START_NAME, END_NAME } state = OUTSIDE;
    char name[MAX_TAG + 1] = {};
    std::size_t nameLength = 0;
    std::size_t tagStart = 0;
    // Whether the tag now being read pushed its element: only then does a
    // closing "/>" pop it again.
    bool bPushed = false;
    char previous = '\0';
    auto addToName = [&](char i_char) {
        // Start and end names are cut at the same length, so an overlong name still matches
        // itself.
        if (nameLength < MAX_TAG) {
            name[nameLength++] = i_char;
            name[nameLength] = '\0';
        }
    };
    for (const char* p = i_pLine;; ++p) {
        const char c = *p;
        switch (state) {
        case OUTSIDE:
            if (c == '<') {
                state = AFTER_LT;
                tagStart = out.size();
                bPushed = false;
            } else if (c == '>' && previous == '/' && bPushed && m_depth > 0) {
                // An element with attributes was pushed at the blank after its name, before its
                // "/>" could be seen.
                --m_depth;
                bPushed = false;
            }
            break;
        case AFTER_LT:
            if (c == '!' || c == '?') {
                state = OUTSIDE;
            } else if (c == '/') {
                state = END_NAME;
                nameLength = 0;
                name[0] = '\0';
            } else if (c != ' ' && c != '\0') {
                state = START_NAME;
                nameLength = 0;
                name[0] = '\0';
                addToName(c);
            }
            break;
        case START_NAME:
            if (isNameChar(c)) {
                addToName(c);
            } else {
                endStartTag(name, c == '/', out, tagStart, bPushed);
                state = OUTSIDE;
            }
            break;
        case END_NAME:
            if (c == '>') {
                endEndTag(name, out, tagStart);
                state = OUTSIDE;
            } else if (c != ' ' && c != '\0') {
                addToName(c);
            }
            break;
        }
        // Tested after the switch, so that a start tag name ending with the line is still
        // registered.
        if (c == '\0') {
            break;
        }
        // Written after the switch: an insertion at tagStart then shifts only the tag's earlier
        // characters, and this one follows them.
        out.put(c);
        previous = c;
    }
    out.end();
    return QUARLO_ASSERT(!out.isCut());
}
