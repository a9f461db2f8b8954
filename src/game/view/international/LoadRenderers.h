#pragma once

#include "ui/list/BaseListController.h"
#include "ui/view/IView.h"

#include <optional>
#include <string_view>
#include <vector>

namespace duzeva::ui {
class IHaveInteraction;
class IHaveProgress;
class IHaveSkin;
class IHaveText;
class Label;
class TextInput;
class TextInputWrapper;
} // namespace duzeva::ui

namespace duzeva::game {

class IInternationalTrainsPhonePicker;
class IInternationalTrainsPicker;
namespace it {
class MaterialDTO;
}

// The rows of the load of an international train: how much of each material it takes, and what each receiver gets.

/// One material of the load, set by a slider, minus and plus buttons, or a typed amount. An enabled row never goes
/// below 1; a row whose most is 1 or less is disabled and takes nothing.
class MaterialSliderViewRendererZentile final : public ui::BaseListController {
public:
    /// The typed amount is read once the player has stopped typing for this long.
    static constexpr int AMOUNT_INPUT_DELAY_MS = 2000;

    static void describe(ClassBuilder<MaterialSliderViewRendererZentile>& c);
    /// The whole part, with its digits in groups of three.
    static std::string formatValue(double value);
    /// A typed amount without its blanks, read as the decimal number that it begins with; none when it begins with
    /// none.
    static std::optional<double> parseAmount(std::string_view text);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;

    const Ref<it::MaterialDTO>& material() const { return _materialDTO; }
    const Ref<ui::TextInputWrapper>& amountInput() const { return _tiAmounthWrapper; }
    /// As the player's typing does, once it has waited.
    void onAmountInputDelayedChange();

    Ref<ui::IHaveInteraction> btnMinus;
    Ref<ui::IHaveProgress> sldAmount;
    Ref<ui::IHaveInteraction> btnPlus;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::TextInput> tiAmount;

private:
    void onParentVisible(bool visible);
    void updateValue(double newValue, bool updateSlider = false);
    void onBtnMinusTriggered();
    void onBtnPlusTriggered();
    void onSldAmountChange();

    Ref<it::MaterialDTO> _materialDTO;
    double _sliderStep = 0;
    double _minValue = 0;
    double _maxValue = 0;
    Weak<IInternationalTrainsPicker> _listContext;
    Ref<ui::TextInputWrapper> _tiAmounthWrapper;
};

/// What each receiver gets of one material, or of experience.
class MaterialItemViewRendererZentile final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<MaterialItemViewRendererZentile>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;

    Ref<ui::IHaveSkin> imgMaterial;
    Ref<ui::IHaveText> lblValue;

private:
    void draw();

    Ref<it::MaterialDTO> _materialDTO;
    Weak<IInternationalTrainsPicker> _listContext;
};

/// On phones, the icons and amounts of the four buttons that pick the material the one slider sets.
class MaterialsMobileControllerZentile final : public virtual Object {
public:
    static constexpr int BUTTONS = 4;

    static void describe(ClassBuilder<MaterialsMobileControllerZentile>& c);

    MaterialsMobileControllerZentile(IInternationalTrainsPhonePicker* controller,
                                     const ui::ComponentsMap& componentsMap);

    void updateAmount(int index, const std::string& labelText);
    void updateImage(int index, const std::string& materialId);
    /// The icon and amount of a button that stands for no material are hidden with it.
    void setVisible(int index, bool visible);

    Ref<ui::Label> lblFirstMaterial;
    Ref<ui::Label> lblSecondMaterial;
    Ref<ui::Label> lblThirdMaterial;
    Ref<ui::Label> lblFourthMaterial;
    Ref<ui::IHaveSkin> imgFirstMaterial;
    Ref<ui::IHaveSkin> imgSecondMaterial;
    Ref<ui::IHaveSkin> imgThirdMaterial;
    Ref<ui::IHaveSkin> imgFourthMaterial;

private:
    std::vector<Ref<ui::Label>> _labels;
    std::vector<Ref<ui::IHaveSkin>> _images;
    Weak<IInternationalTrainsPhonePicker> _controller;
};

} // namespace duzeva::game
