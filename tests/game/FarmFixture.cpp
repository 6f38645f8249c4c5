/*
 * Reads the harvest summary off the screen: each count under the tip's content is paired with the
 * file name of the picture on its parent object.
 */
#include "FarmFixture.h"

#include "engine/ui/Text.h"

using namespace Engine;

std::vector<std::string> Testing::OnTheFarm::Summary() {
    player.WaitFor("UI_ColletionTip");
    RunFor(0.7);
    std::vector<std::string> entries;
    for (const auto& count : player.Find("UI_ColletionTip/Content")->GetComponentsInChildren<Text>()) {
        const Path picture = count->Owner().Parent()->GetComponent<Image>()->sprite->name;
        entries.push_back(picture.filename().string() + " " + count->GetText());
    }
    return entries;
}
