// The font pool for the suites that read package fonts: started for the test
// unless it is up already, and stopped again by the test that started it.
#pragma once

#include "lib_mmi/font.h"

namespace fonttest {

class FontPoolGuard {
public:
    void start()
    {
        if (!FontC::s_pool.isUp()) {
            FontC::s_pool.start();
            m_bStarted = true;
        }
    }
    // Whether start() started the pool, which then holds this test's fonts
    // only.
    bool isOwn() const { return m_bStarted; }
    void stop()
    {
        if (m_bStarted) {
            FontC::s_pool.stop();
            m_bStarted = false;
        }
    }

private:
    bool m_bStarted = false;
};

} // namespace fonttest
