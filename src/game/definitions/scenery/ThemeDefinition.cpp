/*
 * Turns a theme's XML into records in a single descent: the root's "p" elements become planes, and
 * each plane builds its own nested records through the same `readAll`. Planes take their values
 * mostly from child elements, whereas nested records take theirs from attributes and their offset
 * from the element's own text. Everything is read while the objects are constructed, so an
 * exception at any depth abandons the whole definition.
 */
#include "game/definitions/scenery/ThemeDefinition.h"

#include "core/util/ReflectUtil.h"
#include "core/util/XmlUtils.h"

namespace duzeva::game {

using namespace core::XmlUtils;

namespace {

// The offset is the text of the record's own element, not an attribute. An element without content
// throws here instead of passing for some offset.
int ownOffset(const Xml& xml) {
    return core::ReflectUtil::stringToInt(scenery::requireText(xml));
}

// A missing attribute is not an error: it is passed on as empty text, and `stringToInt` decides
// what that amounts to.
int intAttribute(const Xml& xml, std::string_view name) {
    return core::ReflectUtil::stringToInt(xml.get(name).value_or(""));
}

double floatAttribute(const Xml& xml, std::string_view name) {
    return core::ReflectUtil::stringToFloat(xml.get(name).value_or(""));
}

// Any type that can be constructed from an `Xml` will do as `Record`. No matching element gives an
// empty list, so optional parts need no check by the caller.
template <class Record>
std::vector<Ref<Record>> readAll(const Xml& parent, std::string_view elementName) {
    std::vector<Ref<Record>> records;
    for (const Xml& element : parent.elementsNamed(elementName)) {
        records.push_back(make<Record>(element));
    }
    return records;
}

// Refuses just the two kinds of text node, and lets every other kind through, whatever the message
// says it expected.
void requireParentNode(const Xml& xml) {
    if (xml.nodeType() == Xml::Type::PCData || xml.nodeType() == Xml::Type::CData) {
        const std::string kind = xml.nodeType() == Xml::Type::PCData ? "PCData" : "CData";
        throw XmlError("Bad node type, expected Element or Document but found " + kind);
    }
}

} // namespace

// Each value is looked up by name, so neither the order of the attributes nor that of the members
// matters. An unknown or missing type passes here, and throws only when
// `DrawQueue::instantiateActor` looks for its maker.
ThemeDefinitionPlaneActor::ThemeDefinitionPlaneActor(const Xml& xml)
    : drawQueueActorsOffset(ownOffset(xml)),
      type(xml.get("type").value_or("")),
      posX(floatAttribute(xml, "posX")),
      posY(floatAttribute(xml, "posY")),
      minX(intAttribute(xml, "minX")),
      minY(intAttribute(xml, "minY")),
      maxX(intAttribute(xml, "maxX")),
      maxY(intAttribute(xml, "maxY")),
      minDelay(floatAttribute(xml, "minDelay")),
      maxDelay(floatAttribute(xml, "maxDelay")),
      startX(intAttribute(xml, "startX")),
      startY(intAttribute(xml, "startY")),
      endX(intAttribute(xml, "endX")),
      endY(intAttribute(xml, "endY")),
      duration(intAttribute(xml, "duration")),
      speed(floatAttribute(xml, "speed")),
      wrapWidth(floatAttribute(xml, "wrapWidth")),
      change(intAttribute(xml, "change")) {}

// Only the speed can have a fraction. Distances, heights and the wrap width are whole numbers, as
// the `DrawQueue` functions take them.
ThemeDefinitionPlaneMovable::ThemeDefinitionPlaneMovable(const Xml& xml)
    : drawQueueActorsOffset(ownOffset(xml)),
      speed(floatAttribute(xml, "s")),
      offsetY(intAttribute(xml, "o")),
      minDist(intAttribute(xml, "miD")),
      maxDist(intAttribute(xml, "maD")),
      carStartX(intAttribute(xml, "cSX")),
      carEndX(intAttribute(xml, "cEX")),
      altitude(intAttribute(xml, "a")),
      wrapWidth(intAttribute(xml, "w")) {}

// The lower and upper bounds are stored as read; keeping each pair in order is up to the theme.
ThemeDefinitionPlaneFlock::ThemeDefinitionPlaneFlock(const Xml& xml)
    : animDataOffset(ownOffset(xml)),
      flockCount(intAttribute(xml, "c")),
      birdMin(intAttribute(xml, "bMi")),
      birdMax(intAttribute(xml, "bMa")),
      flightTimeMin(intAttribute(xml, "fTMi")),
      flightTimeMax(intAttribute(xml, "fTMa")),
      altitudeMin(intAttribute(xml, "aMi")),
      altitudeMax(intAttribute(xml, "aMa")) {}

// A queue may well begin at offset 0, so for the optional ones `NO_QUEUE` is the fallback that
// tells an absent element from a real offset. Some elements carry more than one value: "m" holds
// an offset as its text, and speed, height and wrap width as attributes. "dQ" and "drawQueue" fill
// two separate members, and neither stands in for the other. The three lists at the end hold the
// nested records.
ThemeDefinitionPlane::ThemeDefinitionPlane(const Xml& xml)
    : themeAtlasId(getXmlElementToString(xml, "a")),
      type(getXmlElementToString(xml, "t")),
      height(getXmlElementToInt(xml, "h")),
      distanceFromPrevious(getXmlElementToFloat(xml, "dFP")),
      waterY(getXmlElementToFloat(xml, "oY")),
      speedX(getXmlElementToFloat(xml, "sMX")),
      speedY(getXmlElementToFloat(xml, "sMY")),
      firstRailOffset(getXmlElementToInt(xml, "dQRF")),
      restRailOffset(getXmlElementToInt(xml, "dQRR")),
      firstMaglevRailOffset(getXmlElementToInt(xml, "dQMRF")),
      restMaglevRailOffset(getXmlElementToInt(xml, "dQMRR")),
      firstHyperloopRailOffset(getXmlElementToInt(xml, "drawQueueHyperloopRailFirst")),
      restHyperloopRailOffset(getXmlElementToInt(xml, "drawQueueHyperloopRailRest")),
      electricColumnOffset(getXmlElementToInt(xml, "dQEC")),
      electricWireOffset(getXmlElementToInt(xml, "dQEW")),
      railForegroundOffset(getXmlElementToInt(xml, "dQRFo", NO_QUEUE)),
      maglevForegroundOffset(getXmlElementToInt(xml, "dQMRFo", NO_QUEUE)),
      drawQueueOffset(getXmlElementToInt(xml, "dQ")),
      drawQueue(getXmlElementToInt(xml, "drawQueue")),
      drawQueueSkyOffset(getXmlElementToInt(xml, "dQSRD")),
      drawQueueSkyRainOffset(getXmlElementToInt(xml, "dQSkD")),
      drawQueueSkyNightOffset(getXmlElementToInt(xml, "dQSkN")),
      drawQueueSunOffset(getXmlElementToInt(xml, "dQSuD", NO_QUEUE)),
      drawQueueSunNightOffset(getXmlElementToInt(xml, "dQSuN", NO_QUEUE)),
      drawQueueStarsOffset(getXmlElementToInt(xml, "dQSt", NO_QUEUE)),
      drawQueueNightStarFallOffset(getXmlElementToInt(xml, "dQFSt", NO_QUEUE)),
      drawQueueNorthStarOffset(getXmlElementToInt(xml, "dQNS", NO_QUEUE)),
      setting(getXmlElementToString(xml, "settings")),
      planeWidth(getXmlElementToFloat(xml, "pW")),
      drawQueueBuildableOffset(getXmlElementToInt(xml, "dQB")),
      drawQueueRightBorderOffset(getXmlElementToInt(xml, "dQRB")),
      drawQueueLeftBorderOffset(getXmlElementToInt(xml, "dQLB")),
      drawQueueForegroundOffset(getXmlElementToInt(xml, "dQF")),
      drawQueueBackgroundOffset(getXmlElementToInt(xml, "dQBa")),
      drawQueueBackgroundSideAddonOffset(getXmlElementAtributeToInt(xml, "dQBa", "sa")),
      drawQueueMetroOffset(getXmlElementToInt(xml, "m")),
      drawQueueMetroSpeed(getXmlElementAtributeToFloat(xml, "m", "s")),
      drawQueueMetroOffsetY(getXmlElementAtributeToInt(xml, "m", "o")),
      drawQueueMetroWrapWidth(getXmlElementAtributeToInt(xml, "m", "w")),
      drawQueueHyperloopRail(getXmlElementToInt(xml, "drawQueueHyperloopRail")),
      maglevRailOffset(getXmlElementToInt(xml, "dQMR")),
      railOffset(getXmlElementToInt(xml, "dQR")),
      drawQueueWaterNightIndex(getXmlElementToInt(xml, "dQWN")),
      drawQueueWaterRainIndex(getXmlElementToInt(xml, "dQWRD")),
      drawQueueWaterIndex(getXmlElementToInt(xml, "dQWD")),
      hyperloopRailWidth(getXmlElementToFloat(xml, "hyperloopRailWidth")),
      maglevRailWidth(getXmlElementToFloat(xml, "mRW")),
      railWidth(getXmlElementToFloat(xml, "rW")),
      columnWidth(getXmlElementToFloat(xml, "eCW")),
      offsetDevider(getXmlElementToFloat(xml, "offset_divider")),
      actors(readAll<ThemeDefinitionPlaneActor>(xml, "actors")),
      movables(readAll<ThemeDefinitionPlaneMovable>(xml, "c")),
      flocks(readAll<ThemeDefinitionPlaneFlock>(xml, "f")) {}

scenery::ThemeDefinition::ThemeDefinition(const Xml& config) {
    // The document and its root are both checked before their children are asked for, so that
    // stray text in place of an element is reported as such. The root has to be tested for null
    // first, since its kind is asked next.
    requireParentNode(config);
    const Xml root = config.firstChild();
    if (!root) {
        throw XmlError("The theme has no root element");
    }
    requireParentNode(root);
    // A root without any "p" element is accepted, and gives a theme with no planes.
    _planes = readAll<ThemeDefinitionPlane>(root, "p");
}

// Takes the value of the first child alone, so text that follows a nested element is not joined to
// it. `ThemeData::init` relies on the same throw for its atlas list and overlay colour.
std::string scenery::requireText(const Xml& element) {
    const Xml text = element.firstChild();
    if (!text) {
        throw XmlError("The theme's element \"" + element.nodeName() + "\" is empty");
    }
    return text.nodeValue();
}

} // namespace duzeva::game
