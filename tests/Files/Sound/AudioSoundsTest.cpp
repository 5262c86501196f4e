// Sound assets: the SOND and AUDO chunks with their checks, the kinds, ids and names, preparing the
// sounds, and their lengths.
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Option/Option_Main.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/TNOpenAL/AL_Context.h"
#include "support/AudioGame.h"
#include "support/BuiltinCall.h"
#include "support/FileBytes.h"

namespace {
using tarn::test::AudioGame;
using tarn::test::CallReal;

const OptionsDef kNewAudio{.flags = kOptionNewAudio};

// The frame count is per channel: 44100 stereo frames make 176400 bytes of 16-bit samples.
std::vector<uint8_t> Wav16(int32_t channels, int32_t rate, uint32_t frames) {
    return WavImage(static_cast<uint16_t>(channels), 16, static_cast<uint32_t>(rate),
                    tarn::test::SineBytes(channels, rate, frames));
}

// A game with the given sounds and two images: index 0 is one second of stereo at 44100 per
// second, index 1 is 100 frames of mono at 22050. An entry of nullopt leaves an empty slot that
// still uses up an id. The builder is returned unbuilt, and callers finish it with Build.
GameDataBuilder SoundGame(const std::vector<std::optional<SoundDef>>& sounds) {
    GameDataBuilder builder;
    builder.Header({}).Options(kNewAudio).Sounds(sounds).AudioData({Wav16(2, 44100, 44100), Wav16(1, 22050, 100)});
    return builder;
}

TEST(AudioSounds, KindsIdsNamesAndEmptySlots) {
    AudioGame audio;
    ASSERT_TRUE(audio.Load(SoundGame({SoundDef{.name = "sWav", .kind = 101, .fileName = "a.wav", .volume = 0.5f,
                                               .group = 3, .audioIndex = 0},
                                      std::nullopt,
                                      SoundDef{.name = "sMusic", .kind = 1, .fileName = "m.ogg"},
                                      SoundDef{.name = "sMusic", .kind = 100, .fileName = "n.ogg"},
                                      SoundDef{.name = "sPacked", .kind = 102, .audioIndex = 1},
                                      SoundDef{.name = "sOther", .kind = 250, .audioIndex = 1}})
                               .Build()));
    // The empty slot counts too, so the ids run from 0 to 5.
    EXPECT_EQ(Audio_GetSoundCount(), 6);
    // Kinds 1 and 100 are streamed from a file and compressed, 102 is compressed but held in
    // memory, and 101 and the unlisted 250 are plain samples.
    const struct {
        int32_t id;
        bool streamed, compressed;
    } kinds[] = {{0, false, false}, {2, true, true}, {3, true, true}, {4, false, true}, {5, false, false}};
    for (const auto& k : kinds) {
        const CAudioSound* sound = Audio_GetSound(k.id);
        ASSERT_NE(sound, nullptr) << k.id;
        EXPECT_EQ(sound->streamed, k.streamed) << k.id;
        EXPECT_EQ(sound->compressed, k.compressed) << k.id;
    }
    const CAudioSound* wav = Audio_GetSound(0);
    EXPECT_EQ(wav->gain, 0.5f);
    EXPECT_EQ(wav->group, 0) << "without audio groups every asset is in group 0";
    // Loading has already prepared the sound: its samples are in an AL buffer before anything
    // plays.
    EXPECT_GT(wav->mixerBuffer, 0);
    EXPECT_STREQ(wav->fileName.get(), "a.wav");
    EXPECT_EQ(Audio_GetSound(6), nullptr) << "an id equal to the asset count names nothing";
    EXPECT_EQ(Audio_GetSound(kBufferSoundBase), nullptr);
    // Sounds 2 and 3 share the name, and the higher id wins.
    EXPECT_EQ(Audio_FindSound("sMusic"), 3) << "the last of two with the same name";
    EXPECT_EQ(Audio_FindSound("nothing"), -1);
    // The empty slot: in range, but nothing exists there.
    EXPECT_EQ(CallReal("audio_exists", {1}), 0);
    // The type is 1 for a streamed sound, 0 for any other and -1 where no sound exists, so the
    // empty slot can be told from a plain sound.
    EXPECT_EQ(CallReal("audio_get_type", {1}), -1);
    EXPECT_EQ(CallReal("audio_get_type", {2}), 1);
    EXPECT_EQ(CallReal("audio_get_type", {0}), 0);
    EXPECT_EQ(CallReal("audio_exists", {0}), 1);
    EXPECT_EQ(tarn::test::CallBuiltinByName("audio_get_name", {5.0}), "sOther");
    EXPECT_EQ(tarn::test::CallBuiltinByName("audio_get_name", {1.0}), "<undefined>");
}

TEST(AudioSounds, LengthsComeFromTheBufferOnceAndFromTheOggHeader) {
    AudioGame audio;
    ASSERT_TRUE(audio.Load(SoundGame({SoundDef{.name = "sStereo", .audioIndex = 0},
                                      SoundDef{.name = "sNoData", .audioIndex = 7},
                                      SoundDef{.name = "sFile", .kind = 100, .fileName = "mono22050.ogg"}})
                               .Build()));
    // One second of 16-bit stereo: 44100 * 2 * 2 = 176400 bytes. Dividing by the frame size and
    // the rate gives back the length of 1 s.
    ALint size = 0;
    alGetBufferi(static_cast<ALuint>(Audio_GetSound(0)->mixerBuffer), AL_SIZE, &size);
    EXPECT_EQ(size, 176400);
    EXPECT_FLOAT_EQ(CallReal("audio_sound_length", {0}), 1.0);
    // The length is kept in the sound after the first request, so later ones need not ask AL
    // again.
    EXPECT_FLOAT_EQ(Audio_GetSound(0)->length, 1.0f) << "stored";
    // The game has two images, so index 7 has nothing to refer to. Loading still succeeds, and the
    // sound merely has no length.
    EXPECT_EQ(Audio_GetSound(1)->data, nullptr) << "an audio index outside the table binds nothing";
    EXPECT_EQ(CallReal("audio_sound_length", {1}), -1);
    // Set after loading and before the length is asked for, because a streamed sound's file is
    // opened only then. The sample rate checked next is read from that same file.
    audio.Game().Game().folder = std::string(TARN_TEST_OGG_DIR) + "/"; // the file lies beside the game
    EXPECT_FLOAT_EQ(CallReal("audio_sound_length", {2}), 1.0);
    EXPECT_EQ(Audio_GetSound(2)->sampleRate, 22050);
    EXPECT_EQ(CallReal("audio_sound_length", {99}), -1);
}

TEST(AudioSounds, ABufferWithoutSamplesHasNoLength) {
    AudioGame audio;
    ASSERT_TRUE(audio.Load(SoundGame({SoundDef{.name = "sEmpty", .audioIndex = 0}}).Build()));
    ALuint empty = 0;
    alGenBuffers(1, &empty); // no format: 0 channels and 0 bits
    // Puts the bare buffer in place of the one made at loading. With 0 channels and 0 bits the
    // frame size is 0, and a length computed from it would be a division by zero; the answer has
    // to be -1 instead.
    Audio_GetSound(0)->mixerBuffer = static_cast<int32_t>(empty);
    EXPECT_EQ(Audio_GetLength(0), -1.0f);
}

// Damaged SOND and AUDO data is refused with the chunk and the offset, and the run ends with 1.
TEST(AudioSounds, DamagedEntriesRefuseTheFile) {
    // Each damage overwrites one 32-bit value. Both chunks begin with a count, so offset 4 is the
    // first entry of the list of offsets, and the new value points far outside the file.
    struct Damage {
        const char* chunk;
        uint32_t at;    // from the chunk's data
        uint32_t value; // written there
    };
    const Damage damages[] = {
        {"SOND", 4, 0x7FFFFFF0}, // the entry offset
        {"AUDO", 4, 0x7FFFFFF0}, // the file image's offset
    };
    for (const Damage& damage : damages) {
        // Built anew for each row, so that one damage cannot hide behind the other.
        std::vector<uint8_t> file = SoundGame({SoundDef{.name = "s", .fileName = "f.wav", .audioIndex = 0}}).Build();
        PutFileU32(file, FindChunkData(file, damage.chunk) + damage.at, damage.value);
        AudioGame audio;
        EXPECT_FALSE(audio.Load(file)) << damage.chunk;
        EXPECT_EQ(LoadedGame::ExitCode(), 1) << damage.chunk;
        EXPECT_TRUE(audio.Game().console.error.Contains(damage.chunk)) << audio.Game().console.error.Text();
    }
    // A text reference and an image length that run past the file.
    std::vector<uint8_t> file = SoundGame({SoundDef{.name = "s", .fileName = "f.wav", .audioIndex = 0}}).Build();
    const uint32_t sond = FindChunkData(file, "SOND");
    // Follows the first offset to the sound's entry and changes the text reference 12 bytes into
    // it. The new position is still two bytes inside the file, so checking the start alone would
    // pass; the text itself runs past the end.
    PutFileU32(file, FileU32(file, sond + 4) + 12, static_cast<uint32_t>(file.size()) - 2);
    {
        // The block ends this game before the next one is loaded, as the loop body does above.
        AudioGame text;
        EXPECT_FALSE(text.Load(file));
    }
    file = SoundGame({SoundDef{.name = "s", .fileName = "f.wav", .audioIndex = 0}}).Build();
    const uint32_t audo = FindChunkData(file, "AUDO");
    // The offset stays valid here and leads to the image's length, which is set to 256 MiB, far
    // more than the file holds.
    PutFileU32(file, FileU32(file, audo + 4), 0x10000000);
    AudioGame image;
    EXPECT_FALSE(image.Load(file));
    EXPECT_TRUE(image.Game().console.error.Contains("AUDO")) << image.Game().console.error.Text();
}
} // namespace
