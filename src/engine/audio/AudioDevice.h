#pragma once

#include <cstddef>
#include <memory>

namespace Engine {

// Where mixed sound goes. The audio system asks once a frame how much it needs and hands it
// over on the main thread (no callback thread).
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Stereo frames to mix now, given the frame's real duration in seconds.
    virtual size_t FramesWanted(float unscaledDelta) = 0;
    // Takes `frames` mixed stereo frames.
    virtual void Submit(const float* samples, size_t frames) = 0;
    // False when what is submitted reaches no speaker: the sounds then only keep time.
    virtual bool IsAudible() const { return true; }
};

// Plays nothing; asks for as much sound as real time passed, so sounds still end on time.
class SilentAudioDevice : public AudioDevice {
public:
    size_t FramesWanted(float unscaledDelta) override;
    void Submit(const float*, size_t) override {}
    bool IsAudible() const override { return false; }
};

// SDL's audio output, fed through its queue.
class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default output; null with a warning logged when there is none.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    size_t FramesWanted(float unscaledDelta) override;
    void Submit(const float* samples, size_t frames) override;

private:
    explicit SdlAudioDevice(unsigned device) : m_Device(device) {}
    unsigned m_Device;
    float m_AheadSeconds = 0; // how much sound is kept queued now
};

} // namespace Engine
