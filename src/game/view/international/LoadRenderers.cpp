/*
 * Draws the load of an international train and lets the player change it. A slider row joins the
 * buttons, the slider and the typed text into one path: an accepted input ends in updateValue,
 * which limits the amount, writes it to the row's material and tells the picker. The item rows and
 * the phone's material buttons only display. A row needs setView first, then the picker as its
 * context and a material as its data. The picker's signal about its visibility shows and hides the
 * native text field.
 */
#include "game/view/international/LoadRenderers.h"

#include "core/util/NumberFormatUtil.h"
#include "game/model/international/InternationalTrainItems.h"
#include "game/model/materials/MaterialUtils.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/international/IInternationalTrainsPicker.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace duzeva::game {

// Slider rows.

void MaterialSliderViewRendererZentile::describe(ClassBuilder<MaterialSliderViewRendererZentile>& c) {
    using T = MaterialSliderViewRendererZentile;
    c.base<ui::BaseListController>()
        .component(&T::btnMinus, "btnMinus")
        .component(&T::sldAmount, "sldAmount")
        .component(&T::btnPlus, "btnPlus")
        .component(&T::imgItem, "imgItem")
        .component(&T::tiAmount, "tiAmount");
}

std::string MaterialSliderViewRendererZentile::formatValue(double value) {
    return core::NumberFormatUtil::toInteger(value);
}

std::optional<double> MaterialSliderViewRendererZentile::parseAmount(std::string_view text) {
    std::string compact;
    // Spaces are dropped first, so "1 500" reads as 1500.
    for (const char character : text) {
        if (character != ' ') {
            compact += character;
        }
    }
    // Only a sign, a digit or a point may begin a number; words such as "inf" are no amounts.
    if (compact.empty() ||
        !(std::isdigit(static_cast<unsigned char>(compact[0])) || compact[0] == '-' || compact[0] == '.')) {
        return std::nullopt;
    }
    // from_chars stops at the first character that does not fit, and the part before it counts:
    // "12abc" gives 12, and with the fixed format "1e5" gives 1. A lone "-" or "." is an error, as
    // is a number out of range. "-5" passes here as -5, and onAmountInputDelayedChange turns it
    // away.
    double value = 0;
    const auto [end, error] =
        std::from_chars(compact.data(), compact.data() + compact.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end == compact.data()) {
        return std::nullopt;
    }
    return value;
}

void MaterialSliderViewRendererZentile::setView(ui::IView* view) {
    using T = MaterialSliderViewRendererZentile;
    BaseListController::setView(view);
    // Mapping fills the component fields, so it must come before the connections below, which use
    // them.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnMinus->onTriggered().add(bound(this, &T::onBtnMinusTriggered));
    sldAmount->onValueChanged().add(bound(this, &T::onSldAmountChange));
    btnPlus->onTriggered().add(bound(this, &T::onBtnPlusTriggered));
}

void MaterialSliderViewRendererZentile::setContext(const Value& context) {
    using T = MaterialSliderViewRendererZentile;
    const auto controller = cast<IInternationalTrainsPicker>(context.asObject());
    // The lists get their contexts at every opening of the screen; the same one again changes nothing.
    if (_listContext.get() == controller.get()) {
        return;
    }
    BaseListController::setContext(context);
    _listContext = controller;
    controller->onParentVisible().add(bound(this, &T::onParentVisible));
    // The field needs the picker's UI factory, so it is made here and not in setView. It also
    // needs tiAmount, which setView must have mapped by now.
    if (!_tiAmounthWrapper) {
        _tiAmounthWrapper = make<ui::TextInputWrapper>(controller->uiFactory(), tiAmount, AMOUNT_INPUT_DELAY_MS);
        _tiAmounthWrapper->onDelayedChange.add(bound(this, &T::onAmountInputDelayedChange));
        // Enter applies the text at once; a delayed call that follows finds the text already
        // rewritten as the formatted amount and returns.
        _tiAmounthWrapper->onEnter.add(bound(this, &T::onAmountInputDelayedChange));
    }
    _tiAmounthWrapper->setVisible(false);
}

void MaterialSliderViewRendererZentile::setData(const Value& data) {
    BaseListController::setData(data);
    // Hidden first, so a row left without a material shows no field.
    if (_tiAmounthWrapper) {
        _tiAmounthWrapper->setVisible(false);
    }
    const auto material = as<it::MaterialDTO>(data.asObject());
    if (!material) {
        _materialDTO = nullptr;
        return;
    }
    _materialDTO = material;
    _sliderStep = MaterialUtils::getMaterialSliderStep(material->maxAmount());
    // A maximum of 40 gives a range from 1 to 40. With a maximum of 0 the range closes to 0 to 0
    // and the controls are switched off. Either way _minValue stays at or below _maxValue, as
    // std::clamp in updateValue requires.
    _minValue = 1;
    _maxValue = material->maxAmount();
    const bool enabled = _maxValue > _minValue;
    if (!enabled) {
        _minValue = 0;
        _maxValue = 0;
    }
    sldAmount->setEnabled(enabled);
    btnMinus->setEnabled(enabled);
    btnPlus->setEnabled(enabled);
    sldAmount->setMin(_minValue);
    sldAmount->setMax(_maxValue);
    if (_tiAmounthWrapper) {
        // The native field floats over everything, so it shows only while the load does, uncovered.
        const auto controller = _listContext.get();
        _tiAmounthWrapper->setVisible(controller && controller->parentVisible());
        _tiAmounthWrapper->setEnabled(enabled);
        _tiAmounthWrapper->setPromptText(formatValue(_minValue));
        _tiAmounthWrapper->updatePositionDelayed();
    }
    // Setting data also writes: an amount of 0 in a range from 1 to 40 becomes 1, and the picker
    // hears of it. The slider gets its limits above, before it gets this value.
    updateValue(material->currentAmount(), true);
    const auto controller = _listContext.get();
    if (imgItem && controller) {
        MaterialIcons::show(imgItem, controller->uiFactory(), material->materialId(), true);
    }
}

void MaterialSliderViewRendererZentile::updateValue(double newValue, bool updateSlider) {
    if (!_materialDTO) {
        return;
    }
    // Callers may pass amounts outside the range. From 38, with a step of 5 and a maximum of 40,
    // the plus button asks for 43 and gets 40.
    _materialDTO->setCurrentAmount(std::clamp(newValue, _minValue, _maxValue));
    if (updateSlider) {
        // The slider reports the move itself, so the list controller hears of this amount twice.
        sldAmount->setValue(_materialDTO->currentAmount());
    }
    // The field shows the stored amount, so a typed number over the maximum is replaced by the
    // limit.
    if (_tiAmounthWrapper) {
        _tiAmounthWrapper->setText(formatValue(_materialDTO->currentAmount()));
    }
    if (const auto controller = _listContext.get()) {
        controller->onMaterialChange();
    }
}

void MaterialSliderViewRendererZentile::onBtnMinusTriggered() {
    if (_materialDTO) {
        updateValue(_materialDTO->currentAmount() - _sliderStep, true);
    }
}

void MaterialSliderViewRendererZentile::onBtnPlusTriggered() {
    if (_materialDTO) {
        updateValue(_materialDTO->currentAmount() + _sliderStep, true);
    }
}

void MaterialSliderViewRendererZentile::onSldAmountChange() {
    // updateSlider is left out, as the slider already stands at this value.
    updateValue(sldAmount->value());
}

void MaterialSliderViewRendererZentile::onAmountInputDelayedChange() {
    if (!_materialDTO || !_tiAmounthWrapper) {
        return;
    }
    const std::string typed = _tiAmounthWrapper->text();
    // Text that already shows the stored amount ends here, without setting it again or telling the
    // picker.
    if (typed == formatValue(_materialDTO->currentAmount())) {
        return;
    }
    // 0 means that the text gives no usable amount. With a range from 1 to 40, "12.7" gives 12,
    // "0.4" is floored to 0 and raised to 1, and "500" gives 40. "0", "-5" and "abc" leave 0, and
    // the field gets the stored amount back.
    double result = 0;
    if (const std::optional<double> value = parseAmount(typed); value && *value > 0) {
        result = std::clamp(std::floor(*value), _minValue, _maxValue);
    }
    if (result > 0) {
        updateValue(result, true);
    } else {
        _tiAmounthWrapper->setText(formatValue(_materialDTO->currentAmount()));
    }
}

void MaterialSliderViewRendererZentile::onParentVisible(bool visible) {
    if (_tiAmounthWrapper) {
        // A row without a material keeps its field hidden even when the load comes into view.
        _tiAmounthWrapper->setVisible(visible && _materialDTO);
    }
}

void MaterialSliderViewRendererZentile::destroy() {
    // The listener goes before the field that it shows and hides. The picker may be gone already,
    // and then there is nothing to disconnect.
    if (const auto controller = _listContext.get()) {
        controller->onParentVisible().remove(bound(this, &MaterialSliderViewRendererZentile::onParentVisible));
    }
    if (_tiAmounthWrapper) {
        _tiAmounthWrapper->dispose();
        _tiAmounthWrapper = nullptr;
    }
    BaseListController::destroy();
}

// What each receiver gets.

void MaterialItemViewRendererZentile::describe(ClassBuilder<MaterialItemViewRendererZentile>& c) {
    c.base<ui::BaseListController>()
        .component(&MaterialItemViewRendererZentile::imgMaterial, "imgMaterial")
        .component(&MaterialItemViewRendererZentile::lblValue, "lblValue");
}

void MaterialItemViewRendererZentile::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

void MaterialItemViewRendererZentile::setContext(const Value& context) {
    BaseListController::setContext(context);
    _listContext = cast<IInternationalTrainsPicker>(context.asObject());
    // Context and data may come in either order; whichever comes second completes the drawing.
    if (_materialDTO) {
        draw();
    }
}

void MaterialItemViewRendererZentile::setData(const Value& data) {
    BaseListController::setData(data);
    _materialDTO = as<it::MaterialDTO>(data.asObject());
    if (_materialDTO) {
        draw();
    }
}

void MaterialItemViewRendererZentile::draw() {
    // Callers check that _materialDTO is set. Without a picker the icon is left out but the amount
    // is still written, and setContext draws again later.
    const auto controller = _listContext.get();
    if (imgMaterial && controller) {
        MaterialIcons::show(imgMaterial, controller->uiFactory(), _materialDTO->materialId(), true);
    }
    lblValue->setText(core::NumberFormatUtil::toInteger(_materialDTO->currentAmount()));
}

// The phone's material buttons.

void MaterialsMobileControllerZentile::describe(ClassBuilder<MaterialsMobileControllerZentile>& c) {
    using T = MaterialsMobileControllerZentile;
    c.component(&T::lblFirstMaterial, "lblFirstMaterial")
        .component(&T::lblSecondMaterial, "lblSecondMaterial")
        .component(&T::lblThirdMaterial, "lblThirdMaterial")
        .component(&T::lblFourthMaterial, "lblFourthMaterial")
        .component(&T::imgFirstMaterial, "imgFirstMaterial")
        .component(&T::imgSecondMaterial, "imgSecondMaterial")
        .component(&T::imgThirdMaterial, "imgThirdMaterial")
        .component(&T::imgFourthMaterial, "imgFourthMaterial");
}

MaterialsMobileControllerZentile::MaterialsMobileControllerZentile(IInternationalTrainsPhonePicker* controller,
                                                                   const ui::ComponentsMap& componentsMap)
    : _controller(controller) {
    // The two lists below copy the mapped components, so the mapping must come first. Position i
    // belongs to the same button in both.
    ui::ViewFactory::mapComponents(this, componentsMap);
    _labels = {lblFirstMaterial, lblSecondMaterial, lblThirdMaterial, lblFourthMaterial};
    _images = {imgFirstMaterial, imgSecondMaterial, imgThirdMaterial, imgFourthMaterial};
}

void MaterialsMobileControllerZentile::updateAmount(int index, const std::string& labelText) {
    // at throws for an index outside the four entries, a negative one included, since the cast
    // turns it into a very large number.
    cast<ui::Label>(_labels.at(static_cast<std::size_t>(index)))->setText(labelText);
}

void MaterialsMobileControllerZentile::setVisible(int index, bool visible) {
    const auto position = static_cast<std::size_t>(index);
    // Covers the label and the image; the button itself is shown and hidden by the list
    // controller.
    cast<ui::Label>(_labels.at(position))->setVisible(visible);
    cast<ui::IHaveSkin>(_images.at(position))->setVisible(visible);
}

void MaterialsMobileControllerZentile::updateImage(int index, const std::string& materialId) {
    const auto controller = _controller.get();
    // The factory is asked for at each call; once the picker is gone, null is passed in its place.
    MaterialIcons::show(cast<ui::IHaveSkin>(_images.at(static_cast<std::size_t>(index))),
                        controller ? controller->uiFactory() : nullptr, materialId, true);
}

} // namespace duzeva::game
