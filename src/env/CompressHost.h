/** @file CompressHost.h
 * The natives behind the page's compression streams: a zlib stream per page stream,
 * kept in an engine object (freed with it, or as soon as the stream ends), fed a chunk at
 * a time. What the page sees of the streams is the environment script's; these only
 * compress and decompress.
 */
#pragma once

#include <jsapi.h>

namespace qy::env {

/// Defines host.zlibOpen and host.zlibPush on `host`.
bool DefineCompressHost(JSContext* cx, JS::HandleObject host);

}  // namespace qy::env
