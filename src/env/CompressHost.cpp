/** @file CompressHost.cpp
 * Compression streams over zlib. host.zlibOpen(format, inflate) gives a handle (null for
 * a format it does not know: "gzip", "deflate", "deflate-raw"); host.zlibPush(handle,
 * bytes, finish) feeds it a chunk (none, with finish, at the end) and answers
 * {bytes: ArrayBuffer of what came out, error: null or "junk", "truncated",
 * "data:<zlib's reason>", "memory"}. A stream that ended or failed keeps no zlib state.
 */
#include "env/CompressHost.h"

#include <js/ArrayBuffer.h>
#include <js/Object.h>
#include <js/experimental/TypedData.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace qy::env {
namespace {

using Bytes = std::vector<unsigned char>;

/// One zlib stream, either way; ended when its data is all out (or it failed).
class ZStream {
public:
    ZStream(bool inflating, int windowBits) : inflating_(inflating) {
        std::memset(&z_, 0, sizeof z_);
        int rc = inflating ? inflateInit2(&z_, windowBits)
                           : deflateInit2(&z_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
        open_ = rc == Z_OK;
    }
    ~ZStream() { Close(); }
    ZStream(const ZStream&) = delete;
    ZStream& operator=(const ZStream&) = delete;

    bool Open() const { return open_; }
    bool Ended() const { return ended_; }

    /// Feeds `in` (and, with `finish`, the end); what came out goes to `out`. Answers
    /// the error's code, empty when none.
    std::string Push(const Bytes& in, bool finish, Bytes& out) {
        if (!open_) return ended_ && !in.empty() ? "junk" : ended_ ? "" : "memory";
        return inflating_ ? Inflate(in, finish, out) : Deflate(in, finish, out);
    }

private:
    static constexpr size_t kSlice = 16384;

    void Close() {
        if (!open_) return;
        if (inflating_) inflateEnd(&z_);
        else deflateEnd(&z_);
        open_ = false;
    }
    void Feed(const Bytes& in) {
        // (zlib reads its input through a pointer to non-const; it never writes there.)
        z_.next_in = const_cast<Bytef*>(in.data());
        z_.avail_in = static_cast<uInt>(in.size());
    }
    std::string Deflate(const Bytes& in, bool finish, Bytes& out) {
        Feed(in);
        int flush = finish ? Z_FINISH : Z_NO_FLUSH;
        for (;;) {
            size_t had = out.size();
            out.resize(had + kSlice);
            z_.next_out = out.data() + had;
            z_.avail_out = static_cast<uInt>(kSlice);
            int rc = deflate(&z_, flush);
            out.resize(had + kSlice - z_.avail_out);
            if (rc == Z_STREAM_END) {
                ended_ = true;
                Close();
                return "";
            }
            if (rc != Z_OK && rc != Z_BUF_ERROR) {
                Close();
                return "memory";
            }
            if (z_.avail_out != 0 && z_.avail_in == 0 && !finish) return "";
        }
    }
    std::string Inflate(const Bytes& in, bool finish, Bytes& out) {
        Feed(in);
        // Until zlib leaves room in what it writes: then it has taken all it can.
        for (;;) {
            size_t had = out.size();
            out.resize(had + kSlice);
            z_.next_out = out.data() + had;
            z_.avail_out = static_cast<uInt>(kSlice);
            int rc = inflate(&z_, Z_NO_FLUSH);
            out.resize(had + kSlice - z_.avail_out);
            if (rc == Z_STREAM_END) {
                ended_ = true;
                bool junk = z_.avail_in > 0;
                Close();
                return junk ? "junk" : "";
            }
            if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR) {
                std::string why = z_.msg ? z_.msg : "invalid data";
                Close();
                return "data:" + why;
            }
            if (rc == Z_MEM_ERROR) {
                Close();
                return "memory";
            }
            if (z_.avail_out != 0) break;
        }
        if (!finish) return "";
        Close();
        return "truncated";
    }

    z_stream z_;
    bool inflating_;
    bool open_ = false;
    bool ended_ = false;
};

void FinalizeStream(JS::GCContext*, JSObject* obj) { delete JS::GetMaybePtrFromReservedSlot<ZStream>(obj, 0); }

const JSClassOps kStreamOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, FinalizeStream, nullptr, nullptr, nullptr};
const JSClass kStreamClass = {"ZlibStream", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &kStreamOps,
                              nullptr, nullptr, nullptr};

ZStream* StreamOf(const JS::Value& v) {
    if (!v.isObject() || JS::GetClass(&v.toObject()) != &kStreamClass) return nullptr;
    return JS::GetMaybePtrFromReservedSlot<ZStream>(&v.toObject(), 0);
}

/// The bytes of a typed array, a DataView or an ArrayBuffer (empty for anything else).
Bytes BytesOf(JS::HandleValue v) {
    Bytes out;
    if (!v.isObject()) return out;
    JSObject* obj = &v.toObject();
    JS::AutoCheckCannotGC nogc;
    bool shared = false;
    if (JS_IsArrayBufferViewObject(obj)) {
        auto* raw = static_cast<const unsigned char*>(JS_GetArrayBufferViewData(obj, &shared, nogc));
        size_t n = JS_GetArrayBufferViewByteLength(obj);
        if (raw && n) out.assign(raw, raw + n);
    } else if (JS::IsArrayBufferObject(obj)) {
        size_t length = 0;
        uint8_t* data = nullptr;
        JS::GetArrayBufferLengthAndData(obj, &length, &shared, &data);
        if (data && length) out.assign(data, data + length);
    }
    return out;
}

// host.zlibOpen(format, inflate): a new stream, or null for a format zlib is not asked for.
bool HostZlibOpen(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().setNull();
    if (!args.get(0).isString()) return true;
    JS::RootedString formatText(cx, args.get(0).toString());
    JS::UniqueChars format = JS_EncodeStringToUTF8(cx, formatText);
    if (!format) return false;
    std::string name = format.get();
    int bits = name == "gzip" ? 15 + 16 : name == "deflate" ? 15 : name == "deflate-raw" ? -15 : 0;
    if (!bits) return true;
    auto stream = std::make_unique<ZStream>(args.get(1).toBoolean(), bits);
    if (!stream->Open()) return true;
    JSObject* obj = JS_NewObject(cx, &kStreamClass);
    if (!obj) return false;
    JS::SetReservedSlot(obj, 0, JS::PrivateValue(stream.release()));
    args.rval().setObject(*obj);
    return true;
}

// host.zlibPush(stream, bytes, finish): {bytes, error}.
bool HostZlibPush(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().setNull();
    ZStream* stream = StreamOf(args.get(0));
    if (!stream) return true;
    Bytes out;
    std::string error = stream->Push(BytesOf(args.get(1)), args.get(2).toBoolean(), out);
    void* copy = std::malloc(out.empty() ? 1 : out.size());
    if (!copy) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    if (!out.empty()) std::memcpy(copy, out.data(), out.size());
    JS::RootedObject buffer(cx, JS::NewArrayBufferWithContents(cx, out.size(), copy));
    if (!buffer) {
        std::free(copy);
        return false;
    }
    JS::RootedObject answer(cx, JS_NewPlainObject(cx));
    if (!answer || !JS_DefineProperty(cx, answer, "bytes", buffer, JSPROP_ENUMERATE)) return false;
    JS::RootedValue why(cx, JS::NullValue());
    if (!error.empty()) {
        JSString* text = JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(error.data(), error.size()));
        if (!text) return false;
        why.setString(text);
    }
    if (!JS_DefineProperty(cx, answer, "error", why, JSPROP_ENUMERATE)) return false;
    args.rval().setObject(*answer);
    return true;
}

const JSFunctionSpec kCompressFunctions[] = {
    JS_FN("zlibOpen", HostZlibOpen, 2, 0),
    JS_FN("zlibPush", HostZlibPush, 3, 0),
    JS_FS_END,
};

}  // namespace

bool DefineCompressHost(JSContext* cx, JS::HandleObject host) { return JS_DefineFunctions(cx, host, kCompressFunctions); }

}  // namespace qy::env
