// Recording from the mixer's capture devices, 16-bit mono at 16000 samples per second, delivered
// each tick as a buffer once more than a tenth of a second has been captured.
#include <cstring>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_RunTime.h"
#include "Files/Sound/Audio_State.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
constexpr ALCuint kRecordingRate = 16000;
// Room for two seconds at 16000 samples per second, far above the tenth of a second that triggers
// a delivery.
constexpr ALCsizei kCaptureBufferSamples = 32000;

// Above the device list's length: out of range; the length itself has no name.
bool OutOfRange(int32_t device) {
    return device < 0 || device > static_cast<int32_t>(Audio_Tables().recorderNames.size());
}

// The caller must have ruled out negative indices with OutOfRange. An index equal to the list's
// length gives null, which callers report as a missing device.
const char* NameAt(int32_t device) {
    const std::vector<MemText>& names = Audio_Tables().recorderNames;
    return device < static_cast<int32_t>(names.size()) ? names[static_cast<size_t>(device)].get() : nullptr;
}

// Both mixer calls need the device handle, so the recorder is released last. Its slot stays
// behind, empty, for a later recording to reuse.
void Close(MemPtr<CAudioRecorder>& recorder) {
    alcCaptureStop(recorder->device);
    alcCaptureCloseDevice(recorder->device);
    recorder.reset();
}

void Deliver(CAudioRecorder& recorder, int32_t index) {
    ALCint samples = 0;
    alcGetIntegerv(recorder.device, ALC_CAPTURE_SAMPLES, 1, &samples);
    // At 16000 samples per second, 1600 samples are exactly 0.1 seconds and wait; 1601 are
    // delivered. Samples held back stay in the capture device for a later tick.
    if (static_cast<double>(samples) / recorder.sampleRate <= 0.1) return;
    // Each 16-bit mono sample takes two bytes, so 1601 samples need 3202.
    const int32_t bytes = samples * 2;
    const int buffer = Buffer_Create(bytes, kBufferFast, 1);
    IBuffer* block = Buffer_Get(buffer);
    if (!block) return;
    // Asks for exactly the count reported above, as requesting more than is available is an OpenAL
    // error.
    alcCaptureSamples(recorder.device, block->Data(), samples);
    // The samples were written straight into the buffer's memory, so the used size has to be set
    // separately.
    block->MarkUsed(bytes);
    const DsMapGroup entries[] = {{"buffer_id", static_cast<double>(buffer), nullptr},
                                  {"channel_index", static_cast<double>(index), nullptr},
                                  {"data_len", static_cast<double>(bytes), nullptr}};
    Async_CreateEventWithDsMapAndBuffer(DsMap_CreateWithValues(entries, 3), buffer,
                                        kOtherAsyncAudioRecording);
}
} // namespace

// Rebuilds the name list that Audio_GetRecorderInfo and Audio_StartRecording index, so device
// numbers refer to the latest call. Before the first call the list is empty and no device has a
// name.
int32_t Audio_GetRecorderCount() {
    std::vector<MemText>& names = Audio_Tables().recorderNames;
    names.clear();
    const ALCchar* list = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    // OpenAL returns the names one after another, each ended by a zero byte, with an empty name at
    // the end. "Mic", "Line" and the empty name give two entries; a null list gives none.
    for (const ALCchar* name = list; name && *name; name += std::strlen(name) + 1)
        names.push_back(Text_Copy(name));
    return static_cast<int32_t>(names.size());
}

int32_t Audio_GetRecorderInfo(int32_t device) {
    if (OutOfRange(device)) {
        ErrorConsole->Output("audio_get_recorder_info: device %d not available\n", device);
        return -1;
    }
    const char* name = NameAt(device);
    if (!name) {
        ErrorConsole->Output("audio_get_recorder_info: device %d no longer attached\n", device);
        return -1;
    }
    // The name travels as text in the third field, the other entries as numbers in the second.
    const DsMapGroup entries[] = {{"name", 0, name},
                                  {"index", static_cast<double>(device), nullptr},
                                  {"data_format", kBufferS16, nullptr},
                                  {"sample_rate", kRecordingRate, nullptr},
                                  {"channels", kAudioMono, nullptr}};
    return DsMap_CreateWithValues(entries, 5);
}

// Returns the recorder's slot, which is the index Audio_StopRecording takes and the channel_index
// in the delivered events. It is separate from the device number: device 3 may record in slot 0.
int32_t Audio_StartRecording(int32_t device) {
    if (OutOfRange(device)) {
        ErrorConsole->Output("audio_start_recording: device %d out of range\n", device);
        return -1;
    }
    const char* name = NameAt(device);
    if (!name) {
        ErrorConsole->Output("audio_start_recording: device %d not available\n", device);
        return -1;
    }
    std::vector<MemPtr<CAudioRecorder>>& recorders = Audio_Tables().recorders;
    for (const MemPtr<CAudioRecorder>& recorder : recorders) {
        // Compares names and not device numbers, because the list can be rebuilt in another order
        // while a recording runs.
        if (recorder && recorder->recording && std::strcmp(recorder->deviceName.get(), name) == 0) {
            ErrorConsole->Output("audio_start_recording: device %d already recording\n", device);
            return -1;
        }
    }
    size_t slot = 0;
    while (slot < recorders.size() && recorders[slot])
        ++slot;
    // If opening the device fails below, this slot simply stays empty; the loops over the
    // recorders skip it and the next start can take it.
    if (slot == recorders.size()) recorders.emplace_back();
    ALCdevice* capture = alcCaptureOpenDevice(name, kRecordingRate, AL_FORMAT_MONO16, kCaptureBufferSamples);
    Audio_CheckError("alcCaptureOpenDevice");
    if (!capture) {
        ErrorConsole->Output("audio_start_recording : Unable to open recording device '%s'\n", name);
        return -1;
    }
    MemPtr<CAudioRecorder>& recorder = recorders[slot];
    recorder = MakeMem<CAudioRecorder>();
    recorder->device = capture;
    // The recorder keeps its own copy, since rebuilding the device list destroys the string that
    // name points to.
    recorder->deviceName = Text_Copy(name);
    alcCaptureStart(capture);
    Audio_CheckError("alcCaptureStart");
    recorder->recording = true;
    return static_cast<int32_t>(slot);
}

// Samples captured since the last delivery are discarded, as closing the device does not deliver
// them.
int32_t Audio_StopRecording(int32_t index) {
    std::vector<MemPtr<CAudioRecorder>>& recorders = Audio_Tables().recorders;
    if (index < 0 || index >= static_cast<int32_t>(recorders.size()) ||
        !recorders[static_cast<size_t>(index)] || !recorders[static_cast<size_t>(index)]->recording) {
        ErrorConsole->Output("audio_stop_recording : recorder %d is not currently recording\n", index);
        return -1;
    }
    Close(recorders[static_cast<size_t>(index)]);
    return 0;
}

void Audio_DeliverRecordings() {
    std::vector<MemPtr<CAudioRecorder>>& recorders = Audio_Tables().recorders;
    // The slot index goes along so that the game can tell simultaneous recordings apart.
    for (size_t i = 0; i < recorders.size(); ++i)
        if (recorders[i] && recorders[i]->recording) Deliver(*recorders[i], static_cast<int32_t>(i));
}

// Closes each device before dropping the entries, then empties the name list too, so devices must
// be counted again before another recording can start.
void Audio_FreeRecorders() {
    for (MemPtr<CAudioRecorder>& recorder : Audio_Tables().recorders)
        if (recorder) Close(recorder);
    Audio_Tables().recorders.clear();
    Audio_Tables().recorderNames.clear();
}
