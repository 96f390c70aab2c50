// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StringWriter.h"

#include <cstring>

namespace {

// Backs an SDL_RWops with a growing string and a write position. StringWriter stores a
// heap-allocated Place in the stream's data1, and the callbacks fetch it through PlaceOf. Close
// frees the Place and the stream but not the string, which must outlive them.
struct Place {
  std::string* out;
  size_t at = 0;
};

Place* PlaceOf(SDL_RWops* rw) { return static_cast<Place*>(rw->hidden.unknown.data1); }

Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(PlaceOf(rw)->out->size()); }

Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
  Place* p = PlaceOf(rw);
  const Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(p->at)
                                              : Size(rw);
  if (base + offset < 0) return SDL_SetError("seek before the start");
  p->at = static_cast<size_t>(base + offset);
  return static_cast<Sint64>(p->at);
}

size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  Place* p = PlaceOf(rw);
  const size_t n = size * count;
  // Grows only for bytes past the end, so a write after seeking back overwrites: with 10 bytes and
  // at = 8, writing 4 gives 12. A gap left by seeking beyond the end is zero-filled.
  if (p->out->size() < p->at + n) p->out->resize(p->at + n);
  std::memcpy(p->out->data() + p->at, data, n);
  p->at += n;
  return count;
}

int Close(SDL_RWops* rw) {
  delete PlaceOf(rw);
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

SDL_RWops* StringWriter(std::string* out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = new Place{out};
  rw->size = Size;
  rw->seek = Seek;
  rw->read = Read;
  rw->write = Write;
  rw->close = Close;
  return rw;
}
