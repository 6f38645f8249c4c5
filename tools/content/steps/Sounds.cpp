/*
 * Synthesises each sound description into a WAV resource, giving Make the synthesiser's revision
 * beside the source.
 */
#include "content/Steps.h"
#include "content/Synthesiser.h"

namespace Content {

void BuildSounds(Build& build) {
    for (const Source& source : build.Sources("sounds", ".json")) {
        const auto play = [&] { return Synthesise(source.Text()); };
        build.Make("resources/" + source.path + ".wav", {source.file}, play, SynthesiserRevision);
    }
}

}  // namespace Content
