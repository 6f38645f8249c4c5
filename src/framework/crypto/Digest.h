// A running hash. It is a stream that can only be written, so anything can be copied into it.
#pragma once

#include <memory>

#include "engine/base/Stream.h"

struct evp_md_ctx_st;

namespace Corvane {

class Digest : public Engine::Stream {
public:
    enum class Method { MD5, SHA1 };

    explicit Digest(Method method);

    void Write(Engine::ByteView bytes) override;
    // The hash of all that was written. Nothing may be written afterwards.
    Engine::Bytes Finish();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context;
};

}  // namespace Corvane
