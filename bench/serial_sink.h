// The serial line's far end for the benchmarks: every line the onboard
// software sends, kept in memory while the sink lives.
#pragma once

#include <string>
#include <vector>

#include "quarlo/simcls.h"

namespace benchfig {

class SerialSink : public CObserver {
public:
    SerialSink() { CSimulatorCore::getInstance()->registerObserver(this); }
    ~SerialSink() override { CSimulatorCore::getInstance()->unregisterObserver(this); }
    SerialSink(const SerialSink&) = delete;
    SerialSink& operator=(const SerialSink&) = delete;

    void notify(int i_type, const void* i_pData) override
    {
        if (i_type == NOTIFY_SERIAL_OUT) {
            m_lines.emplace_back(static_cast<const char*>(i_pData));
        }
    }

    std::vector<std::string> m_lines;
};

} // namespace benchfig
