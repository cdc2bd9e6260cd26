/*
 * Builds and checks signed voice tokens. A token is a fixed-size HMAC-SHA-256 signature followed
 * by the encoded claims that it covers, so the claims are readable but cannot be altered without
 * the key. Both directions share one signing helper and must treat the fields in the same order.
 */
#include "base/voice_token.h"

#include <sodium.h>

#include "base/byte_stream.h"

namespace piecemeal {
namespace {

constexpr size_t SIGNATURE_SIZE = crypto_auth_hmacsha256_BYTES;
using Signature = std::array<unsigned char, SIGNATURE_SIZE>;

Signature Sign(std::string_view _body, std::string_view _key) {
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, AsBytes(_key), _key.size());
  crypto_auth_hmacsha256_update(&state, AsBytes(_body), _body.size());
  Signature signature;
  crypto_auth_hmacsha256_final(&state, signature.data());
  return signature;
}

}  // namespace

std::string MakeVoiceToken(const VoiceClaims& _claims, std::string_view _key) {
  const std::string body = ByteWriter()
                               .Text(_claims.issuer)
                               .Text(_claims.domain)
                               .Text(_claims.accountName)
                               .Text(_claims.channel)
                               .Number(static_cast<uint64_t>(_claims.expiresAt))
                               .Take();
  return ByteWriter().Array(Sign(body, _key)).Rest(body).Take();
}

std::optional<VoiceClaims> ReadVoiceToken(std::string_view _token, std::string_view _key,
                                          int64_t _now) {
  ByteReader token(_token);
  const Signature signature = token.Array<SIGNATURE_SIZE>();
  const std::string_view body = token.Rest();
  // A failed read of the signature is caught first. The comparison takes the same time wherever
  // the bytes differ, and no claim is parsed until it has passed.
  if (!token.Ok() || crypto_verify_32(signature.data(), Sign(body, _key).data()) != 0)
    return std::nullopt;

  ByteReader fields(body);
  VoiceClaims claims;
  claims.issuer = fields.Text();
  claims.domain = fields.Text();
  claims.accountName = fields.Text();
  claims.channel = fields.Text();
  claims.expiresAt = static_cast<int64_t>(fields.Number<uint64_t>());
  // A token ends at its expiry second: one with expiresAt 1000 passes at 999 and is refused at
  // 1000.
  if (!fields.Ok() || claims.expiresAt <= _now) return std::nullopt;
  return claims;
}

}  // namespace piecemeal
