/*
 * Feeds body pieces to libmicrohttpd's post processor, whose callback leads to Append, which
 * builds up the values in the caller's map. An error sticks: later pieces are ignored, and Finish
 * reports it.
 */
#include "server/web/http/form_reader.h"

#include <utility>

#include <microhttpd.h>

namespace piecemeal::server {
namespace {

constexpr std::size_t BUFFER_BYTES = 4096;
constexpr std::size_t MAX_FIELDS = 32;

}  // namespace

FormReader::FormReader(MHD_Connection& _connection, HttpFields& _fields)
    : fields(_fields),
      processor(MHD_create_post_processor(
          &_connection, BUFFER_BYTES,
          [](void* _self, MHD_ValueKind, const char* _name, const char*, const char*, const char*,
             const char* _data, std::uint64_t _offset, std::size_t _size) {
            const bool taken = _name != nullptr && static_cast<FormReader*>(_self)->Append(
                                                       _name, {_data, _size}, _offset == 0);
            return taken ? MHD_YES : MHD_NO;
          },
          this)) {}

void FormReader::Read(std::string_view _bytes) {
  if (malformed) return;
  // The processor is null when the library could not make one, as for a body type that is not a
  // form.
  if (processor == nullptr ||
      MHD_post_process(processor, _bytes.data(), _bytes.size()) != MHD_YES) {
    malformed = true;
  }
}

bool FormReader::Finish() {
  // The processor hands over the last value only as it is destroyed.
  if (processor != nullptr &&
      MHD_destroy_post_processor(std::exchange(processor, nullptr)) != MHD_YES) {
    malformed = true;
  }
  return !malformed;
}

bool FormReader::Append(std::string_view _name, std::string_view _bytes, bool _isStart) {
  std::string& value = fields[std::string(_name)];
  // Offset 0 begins a value, so a repeated name keeps its last one.
  if (_isStart) value.clear();
  value += _bytes;
  // Fields that were in the map beforehand count too.
  return fields.size() <= MAX_FIELDS;
}

}  // namespace piecemeal::server
