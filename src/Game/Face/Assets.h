// The game's assets as typed constants (GameAssetIds.h names each one: obj::oPlayer, spr::sPlayer,
// snd::xCoin, rm::room_level1 ...). An asset is passed to builtins and stored in variables as its
// index, a real; the types keep a sound from being given where a room is meant.
#pragma once

namespace game {

template <typename Tag>
struct AssetId {
    int index;
    friend constexpr bool operator==(AssetId a, AssetId b) { return a.index == b.index; }
};

using ObjectId = AssetId<struct ObjectTag>;
using SpriteId = AssetId<struct SpriteTag>;
using SoundId = AssetId<struct SoundTag>;
using RoomId = AssetId<struct RoomTag>;
using FontId = AssetId<struct FontTag>;
using BackgroundId = AssetId<struct BackgroundTag>;
using ShaderId = AssetId<struct ShaderTag>;

template <typename T>
inline constexpr bool kIsAssetId = false;
template <typename Tag>
inline constexpr bool kIsAssetId<AssetId<Tag>> = true;

} // namespace game
