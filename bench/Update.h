// The hot update against the common tools, on releases that nginx serves on loopback: a first install against
// `curl | tar xz`, and an update that changes 5% of the files against zsync and unpacking. Our runs are the real game
// in a process of its own, drawing the loading screen in real time while it updates.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Process.h"
#include "engine/base/Files.h"

namespace Bench {

// Debian's nginx as the current user, with a configuration of its own in `folder`, serving `folder`/www on a free
// loopback port until it is destroyed.
class Nginx {
public:
    explicit Nginx(const Engine::Path& folder);
    ~Nginx();

    std::string Url(std::string_view path = "") const;
    // What it has sent, headers included, since it started.
    std::int64_t BytesSent() const;
    Engine::Path Root() const { return folder / "www"; }

private:
    Engine::Path folder;
    int port = 0;
    std::unique_ptr<Process> process;
};

// Two releases of the packaged tables and bundles with `FileCount` files of noise beside them, the second with every
// twentieth file changed, published for each way of fetching them.
struct Releases {
    static constexpr int FileCount = 2000;
    static constexpr std::size_t FileSize = 100'000;
    static constexpr int ChangedEvery = 20;  // 5%.
    // What the folder needs: the releases, their packs and archives, and what each run installs.
    static constexpr std::uintmax_t ScratchBytes = 1'800'000'000;

    Releases();
    // Nothing when the temporary folder lacks the room.
    static Releases* Get();

    Engine::TemporaryFolder scratch{"farm-bench-update"};
    Engine::Path first, second;  // The release folders; res_1.rpk and res_2.rpk on the CDN.
    std::optional<Nginx> cdn;
};

// In a process of its own: the game against a stand-in game server whose CDN is `cdnUrl`, from its start until the
// update to resource version `version` is done, in `dataDir`. Prints its figures; 0 when it installed that version.
int UpdateRun(const std::string& cdnUrl, std::int64_t version);

// Each a few times, at the median. Install/Ours and Update/Ours also give their time as a share of the tool's, when
// that ran before them.
void InstallCurlTar(benchmark::State& state);
void InstallOurs(benchmark::State& state);
void UpdateZsync(benchmark::State& state);
void UpdateOurs(benchmark::State& state);

}  // namespace Bench
