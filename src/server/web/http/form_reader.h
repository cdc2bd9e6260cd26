#pragma once

#include <string_view>

#include "server/web/http/messages.h"

struct MHD_Connection;
struct MHD_PostProcessor;

namespace piecemeal::server {

/// Decodes a form or multipart body into fields, piece by piece as it arrives.
class FormReader {
 public:
  FormReader(MHD_Connection& _connection, HttpFields& _fields);
  FormReader(const FormReader&) = delete;
  FormReader& operator=(const FormReader&) = delete;
  ~FormReader() { Finish(); }

  void Read(std::string_view _bytes);

  /// Call at the end of the body. False when it was not a well-formed form.
  bool Finish();

 private:
  bool Append(std::string_view _name, std::string_view _bytes, bool _isStart);

  HttpFields& fields;
  MHD_PostProcessor* processor;
  bool malformed = false;
};

}  // namespace piecemeal::server
