// The simulator's loudspeaker: beeps of a given frequency and length, one
// after the other, as generated tones through the default audio output.
// Without an audio output (no sound device or server) beeps are dropped
// silently: no message, and never a wait.
#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>

class QAudioSink;
class CToneSource;

class CBeeper final : public QObject {
    Q_OBJECT
public:
    static constexpr int SAMPLE_RATE = 44100;
    // Tones at or above this are inaudible (the gaps of the alarm): they
    // are played as silence of their length, which keeps the rhythm.
    static constexpr int AUDIBLE_LIMIT_HZ = 20000;

    explicit CBeeper(QObject* i_pParent = nullptr);
    ~CBeeper() override;

    // Queues a beep behind those still sounding. False when it is dropped
    // (no audio output); the user-interface thread only.
    bool beep(int i_freqHz, int i_ms);

    // Whether the system offers an audio output at all.
    static bool hasAudioOutput();

    // The samples of a beep: 16-bit signed mono at SAMPLE_RATE, a sine of
    // the frequency (silence when inaudible), faded in and out over a
    // millisecond so that it does not click. Empty for a length <= 0.
    static QByteArray tone(int i_freqHz, int i_ms);

private:
    bool openOutput();

    std::unique_ptr<CToneSource> m_pSource;
    QAudioSink* m_pSink = nullptr;
    bool m_bTried = false;
};
