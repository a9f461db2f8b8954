#pragma once

#include <string>

namespace duzeva::game {

class TrainPartDefinition;

/// Builds the ids of content files, which are their paths on the content server.
struct ResourcesIdsFactory {
    // These throw for an object type that has no such file.
    static std::string getTrainPartThumbResourceId(const TrainPartDefinition* definition);
    static std::string getTrainPartContentResourceId(const TrainPartDefinition* definition, bool isDay);
    static std::string getBuildableTextureResourceId(const std::string& objectType, const std::string& id, bool isDay,
                                                     bool highResolution);
    static std::string getBuildablePreviewResourceId(const std::string& objectType, const std::string& id, bool isDay);
    static std::string getBuildableThumbResourceId(const std::string& objectType, const std::string& id);
    static std::string getBuildableSelectionMapResourceId(const std::string& objectType, const std::string& id);
    static std::string getSpineResourceId(const std::string& objectType, const std::string& id, bool isDay);

    // Phones have their own of these two.
    static std::string getDestinationThumbResourceId(const std::string& name);
    static std::string getContractorArtworkResourceId(const std::string& name);

    static std::string getThemeId(const std::string& themeType, const std::string& themeId, bool isDay);
    static std::string getMaterialResourceId(const std::string& materialId, bool small);
    static std::string getMaterialThumbResourceId(const std::string& materialId);
    static std::string getAchievementGroupThumbResourceId(const std::string& name);
    static std::string getMysteryDepotThumbResourceId(const std::string& name);
    static std::string getExtensionThumbResourceId(const std::string& name);
    static std::string getDestinationDataResourceId(const std::string& destinationId);
    static std::string getContractorAvatarResourceId(const std::string& name);
    static std::string getMuseumLevelResourceId(const std::string& name);
    static std::string getWatermarkResourceId(const std::string& name);
    static std::string getGUI(const std::string& name);
    static std::string getOfferPictureResourceId(const std::string& name);
    static std::string getLocationResourceId(const std::string& name);
    static std::string getContractorPactioResourceId();
    static std::string getMiscMiniGameResourceId();
    /// In the format that the device can play.
    static std::string getSoundId(const std::string& name);
    /// Without an ending, as an atlas is two files.
    static std::string getMiscAtlasResourceId(const std::string& name);
};

} // namespace duzeva::game
