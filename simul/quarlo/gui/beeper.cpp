/*
 * Plays beeps by queueing generated samples that an audio sink pulls at its own pace, so the
 * caller does not wait for the sound. A beep first makes sure that the output has been opened,
 * then turns frequency and length into samples, appends them to the source and starts the sink
 * unless it is already active. The source is the state that both sides share: beeps add at its
 * end, the sink takes from its front. Built without multimedia support, the code drops beeps.
 */
#include "quarlo/gui/beeper.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "plat/debug.h"

#ifdef QUARLO_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#endif

// The samples still to be played; the sink pulls them. Reading past the
// end gives nothing, so the sink falls idle once the beeps are done.
class CToneSource final : public QIODevice {
public:
    // The device has to be open before the sink reads, since QIODevice refuses reads while closed.
    CToneSource() { open(QIODevice::ReadOnly); }

    void append(const QByteArray& i_samples) { m_pending.append(i_samples); }
    bool isDone() const { return m_pending.isEmpty(); }
    // The base class adds whatever QIODevice itself has already buffered.
    qint64 bytesAvailable() const override { return m_pending.size() + QIODevice::bytesAvailable(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* o_pData, qint64 i_max) override
    {
        const qint64 count = std::min<qint64>(i_max, m_pending.size());
        std::memcpy(o_pData, m_pending.constData(), static_cast<std::size_t>(count));
        m_pending.remove(0, count);
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_pending;
};

CBeeper::CBeeper(QObject* i_pParent) : QObject(i_pParent), m_pSource(std::make_unique<CToneSource>()) {}

// As a child of this object the sink would otherwise die only in the QObject destructor, which
// runs after the member m_pSource is destroyed.
CBeeper::~CBeeper()
{
    // The sink reads the source: it goes first.
    delete m_pSink;
    m_pSink = nullptr;
}

QByteArray CBeeper::tone(int i_freqHz, int i_ms)
{
    if (i_ms <= 0) {
        return {};
    }
    // Counted in 64 bits, since 44100 * i_ms leaves the 32-bit range from 48696 ms on. 100 ms give
    // 4410 samples, hence 8820 bytes.
    const std::int64_t count = std::int64_t{SAMPLE_RATE} * i_ms / 1000;
    QByteArray samples(static_cast<qsizetype>(count * 2), '\0');
    if (i_freqHz <= 0 || i_freqHz >= AUDIBLE_LIMIT_HZ || i_freqHz >= SAMPLE_RATE / 2) {
        return samples;
    }
    // 44 samples at each end, or half the beep when it is shorter than two fades: 1 ms has 44
    // samples and fades over 22.
    const std::int64_t fade = std::min<std::int64_t>(SAMPLE_RATE / 1000, count / 2);
    const double step = 2.0 * std::numbers::pi * i_freqHz / SAMPLE_RATE;
    auto* pOut = reinterpret_cast<std::uint8_t*>(samples.data());
    for (std::int64_t n = 0; n < count; ++n) {
        double gain = 0.3;
        if (fade > 0) {
            // The distance to the nearer end sets the gain: 0 at the first and last sample, 0.15
            // at n = 22 and the full 0.3 from n = 44 in a long beep.
            gain *= std::min(1.0, static_cast<double>(std::min(n, count - 1 - n)) / static_cast<double>(fade));
        }
        const auto value = static_cast<std::int16_t>(std::lround(gain * 32767.0 * std::sin(step * static_cast<double>(n))));
        // Little-endian, as the audio format says.
        pOut[2 * n] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) & 0xFF);
        pOut[2 * n + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
    }
    return samples;
}

bool CBeeper::hasAudioOutput()
{
#ifdef QUARLO_HAVE_MULTIMEDIA
    return !QMediaDevices::defaultAudioOutput().isNull();
#else
    return false;
#endif
}

bool CBeeper::openOutput()
{
#ifdef QUARLO_HAVE_MULTIMEDIA
    // The device is looked for once per object; later calls repeat the first outcome, so the debug
    // message appears only once.
    if (m_bTried) {
        return m_pSink != nullptr;
    }
    m_bTried = true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(SAMPLE_RATE);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isNull() || !device.isFormatSupported(format)) {
        plat::debugOut("no audio output: beeps are not heard\n");
        return false;
    }
    m_pSink = new QAudioSink(device, format, this);
    // Idle alone is not enough to stop: samples may have been appended since the sink ran dry.
    connect(m_pSink, &QAudioSink::stateChanged, this, [this](QAudio::State i_state) {
        // Everything played: stop, so that the next beep starts afresh.
        if (i_state == QAudio::IdleState && m_pSource->isDone()) {
            m_pSink->stop();
        }
    });
    return true;
#else
    return false;
#endif
}

bool CBeeper::beep(int i_freqHz, int i_ms)
{
    if (!openOutput()) {
        return false;
    }
#ifdef QUARLO_HAVE_MULTIMEDIA
    // Appended before the start, so that the sink finds samples at its first pull. An active sink
    // simply reads on into them.
    m_pSource->append(tone(i_freqHz, i_ms));
    if (m_pSink->state() != QAudio::ActiveState) {
        m_pSink->start(m_pSource.get());
    }
    if (m_pSink->error() != QAudio::NoError) {
        plat::debugOut("the audio output failed: the beep is not heard\n");
        return false;
    }
#endif
    return true;
}
