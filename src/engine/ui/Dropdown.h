// A choice among texts. A click opens or closes the list of them.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Engine {

class Dropdown : public Control {
public:
    std::vector<std::string> options;
    Ref<Text> caption;  // Shows the chosen option.
    // An inactive button with a text, copied for each option. Its parent is the list, which should have a layout group.
    Ref<Button> item;
    Event<int> onValueChanged;

    int Value() const { return value; }
    void SetValue(int index);

    void Describe(Fields& fields) override;
    void OnEnable() override { ShowCaption(); }

protected:
    void OnClick() override;

private:
    void ShowCaption();
    void CloseList();

    int value = 0;
    std::vector<Ref<SceneObject>> rows;
};

}  // namespace Engine
