#pragma once

namespace duzeva::game {

/// The kinds of content. Each has its own loader, and is noted here with what its handle holds.
struct DuzevaResourceType {
    /// A `GTexture`.
    static constexpr const char* PNG_TEXTURE = "PNG_TEXTURE";
    /// A `GrayPixelData`.
    static constexpr const char* GRAY_PIXEL_DATA = "PIXEL_DATA";
    /// A `GTextureAtlas`.
    static constexpr const char* PNG_ATLAS = "PNG_ATLAS";
    /// A `ThemeData`.
    static constexpr const char* THEME = "THEME";
    /// An `ISound`.
    static constexpr const char* SOUND = "SOUND";
    /// A `SpineData`.
    static constexpr const char* SPINE = "SPINE";
    /// A JSON file, not yet parsed.
    static constexpr const char* CONTENT_DEFINITION = "CONTENT_DEFINITION";
    /// A `UITexture`, of a content file or of a web address.
    static constexpr const char* ZENTILE2D_BITMAP = "ZENTILE2D_BITMAP";
    static constexpr const char* ZENTILE2D_BITMAP_EXTERNAL = "ZENTILE2D_BITMAP_EXTERNAL";
    /// A `StructureLoaderData`.
    static constexpr const char* ZENTILE2D_STRUCTURE = "ZENTILE2D_STRUCTURE";
};

/// The data type to ask with when the loader chooses the form of its files itself.
inline constexpr const char* CUSTOM_DATA_TYPE = "custom";

/// The loading queues beside the default one, which keep one kind of content from holding up another.
struct DuzevaResourceQueueId {
    static constexpr const char* SELECTION_MAP = "selection_map";
    static constexpr const char* TRAINS = "trains";
    static constexpr const char* BUILDABLE = "buildable";
    static constexpr const char* AVATAR = "avatar";
};

/// The cache groups, which keep pictures loaded between the screens that show them.
struct DuzevaResourceCacheGroupId {
    static constexpr const char* SHARED = "shared";
    static constexpr const char* EXTERNAL_AVATAR = "external_avatar";
};

} // namespace duzeva::game
