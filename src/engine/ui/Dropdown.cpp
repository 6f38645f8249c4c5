/*
 * Keeps a chosen index with its caption, and builds the list of options anew at each opening.
 * `rows` doubles as the open state: it holds the copied buttons while the list is open and is
 * empty otherwise.
 */
#include "engine/ui/Dropdown.h"

#include "engine/scene/Template.h"

namespace Engine {

void Dropdown::SetValue(int index) {
    // With three options, 5 becomes 2. With none the upper bound is -1 and the outer max gives 0,
    // for which the caption is blank.
    const int before = std::exchange(value, std::max(0, std::min(index, static_cast<int>(options.size()) - 1)));
    // Shown even for an unchanged index, as the options may have been replaced.
    ShowCaption();
    if (value != before) onValueChanged.RaiseGuarded(value);
}

void Dropdown::Describe(Fields& fields) {
    Control::Describe(fields);
    fields("options", options)("value", value)("caption", caption)("item", item);
}

void Dropdown::ShowCaption() {
    if (caption) caption->SetText(value >= 0 && value < std::ssize(options) ? options[value] : "");
}

void Dropdown::OnClick() {
    if (!rows.empty()) return CloseList();
    SceneObject* list = item ? item->Owner().Parent() : nullptr;
    if (!list) return;
    for (int index = 0; index < std::ssize(options); ++index) {
        const auto row = rows.emplace_back(Instantiate(item->Owner(), list));
        row->SetActive(true);
        if (const auto text = row->GetComponentInChildren<Text>()) text->SetText(options[index]);
        // A choice closes the list before it raises the event, so listeners find the dropdown
        // closed.
        row->GetComponent<Button>()->onClick.Add([self = Ref(this), index] {
            self->CloseList();
            self->SetValue(index);
        });
    }
    list->SetActive(!rows.empty());
}

void Dropdown::CloseList() {
    for (const auto& row : std::exchange(rows, {})) {
        if (row) row->Destroy();
    }
    if (item) item->Owner().Parent()->SetActive(false);
}

}  // namespace Engine
