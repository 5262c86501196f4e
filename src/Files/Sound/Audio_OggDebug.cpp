// The stream panel: the selected sync group's queued blocks with the play position in the first,
// and one line per member with its sound, its length and where the group stands in it.
#include <cstdio>

#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Debug.h"
#include "Files/Sound/Audio_Ogg.h"

namespace {
// Drawing goes through the function pointers of AudioDebugDrawer, and nothing is drawn when one
// that the panel needs is missing. DebugDraw reads the queue, offset and state of the group's
// source once, then passes the state and the sample counter to MemberLine for each member. Colours
// are written as alpha, red, green and blue.
constexpr uint32_t kOutline = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr float kLeft = 10.0f, kTop = 100.0f, kBoxWidth = 100.0f, kBoxStride = 105.0f;

template <typename... Values>
void Text(const AudioDebugDrawer& drawer, float x, float y, uint32_t colour, const char* format,
          Values... values) {
    // Longer lines are cut at 511 characters.
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    drawer.drawTextOutlined(x, y, kOutline, colour, text);
}

// The gain colour shows only when the source is neither initial, paused nor stopped, so a paused
// group looks the same for loud and quiet members.
uint32_t StateColour(ALint state, uint32_t gainColour) {
    switch (state) {
    case AL_INITIAL:
        return 0xFF00FFFF;
    case AL_PAUSED:
        return 0xFFFF0000;
    case AL_STOPPED:
        return 0xFFFF00FF;
    default:
        return gainColour;
    }
}

void MemberLine(const AudioDebugDrawer& drawer, float y, int32_t index, SOggChannel& member, ALint state,
                int64_t counter) {
    CAudioSound* sound = member.requestedSound;
    const uint32_t colour = StateColour(state, sound && sound->gain > 0.01f ? kGreen : kBlue);
    // A closed member's decoder has been cleared, so it is not asked for its total and the line
    // shows 0.
    const bool asksDecoder =
        (state == AL_PLAYING || state == AL_PAUSED || state == AL_STOPPED) && member.streamState != 0;
    const long long total = asksDecoder ? static_cast<long long>(ov_pcm_total(&member.decoder, -1)) : 0;
    int32_t rate = 44100;
    if (sound) {
        // A sound whose header has not been read yet has no rate, so it is read here on first
        // display.
        if (sound->sampleRate <= 0) OggAudio().ReadInfo(sound);
        rate = sound->sampleRate;
    }
    // With a length of 100000 and a counter of 250000 the member stands at 50000. A length of 0 or
    // below must not reach the division and shows 0.
    const long long length = member.totalLength;
    Text(drawer, kLeft, y, colour, "Channel %d : %s : %lld bytes %d channels %d hz synclen %lld (%lld)",
         index, sound && sound->fileName ? sound->fileName.get() : "NULL", total, sound ? sound->channels : 1,
         rate, length, length > 0 ? static_cast<long long>(counter % length) : 0LL);
}
} // namespace

void COggAudio::DebugDraw(const AudioDebugDrawer& drawer) {
    if (debugSyncGroup_ == -1 || !drawer.drawTextOutlined || !drawer.drawRect) return;
    const float h = drawer.lineHeight;
    COggSyncThread* group = SyncGroup(debugSyncGroup_);
    // Without a group of that index the panel still shows the sync count.
    if (!group) return Text(drawer, kLeft, kTop, kWhite, "Audio Sync Count %d", syncCount_);
    Text(drawer, kLeft, kTop, kWhite, "Audio Sync Count %d Debug %d, %d channels, %d fails", syncCount_,
         debugSyncGroup_, group->MemberCount(), group->Restarts());
    float y = 2 * h + kTop;
    ALint queued = 0, offset = 0, state = 0;
    alGetSourcei(group->Source(), AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(group->Source(), AL_SAMPLE_OFFSET, &offset);
    alGetSourcei(group->Source(), AL_SOURCE_STATE, &state);
    const CAudioSound* first = group->MemberCount() > 0 ? group->Member(0)->requestedSound : nullptr;
    const float channels = first ? static_cast<float>(first->channels) : 1.0f;
    for (ALint i = 0; i < queued; ++i) {
        const float x = kLeft + static_cast<float>(i) * kBoxStride;
        drawer.drawRect(x, y, kBoxWidth, h, kWhite);
        // The offset counts sample frames, so two bytes times the channels turns it into bytes of
        // the 16384-byte block. In stereo, offset 2048 is 8192 bytes and puts the marker 50 units
        // into the 100-unit box.
        if (i == 0)
            drawer.drawRect(x + static_cast<float>(offset) * kBoxWidth * 2.0f * channels / 16384.0f, y, 1.0f,
                            h, kBlue);
    }
    Text(drawer, kLeft, y, kWhite, "%d buffers queued", queued);
    y += 2 * h;
    for (int32_t j = 0; j < group->MemberCount(); ++j, y += h)
        MemberLine(drawer, y, j, *group->Member(j), state, group->SampleCounter());
}
