#include "signatureverifier.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

// The public key is set by the build (cmake/UpdateKey.cmake). A build that
// lacks it accepts no download at all.
#ifndef TALOX_UPDATE_PUBLIC_KEY
#define TALOX_UPDATE_PUBLIC_KEY ""
#endif

namespace {
constexpr int kHexDigitsPerByte = 2;

struct PkeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct MdContextDeleter
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

bool isHexText(const QString &text)
{
    for (const QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool lower = c >= QLatin1Char('a') && c <= QLatin1Char('f');
        const bool upper = c >= QLatin1Char('A') && c <= QLatin1Char('F');
        if (!digit && !lower && !upper)
            return false;
    }
    return true;
}
} // namespace

SignatureVerifier::SignatureVerifier(const QByteArray &publicKey)
    : key(publicKey.size() == kPublicKeySize ? publicKey : QByteArray())
{ }

SignatureVerifier SignatureVerifier::fromHex(const QString &hexKey)
{
    if (hexKey.size() != kPublicKeySize * kHexDigitsPerByte || !isHexText(hexKey))
        return SignatureVerifier(QByteArray());
    return SignatureVerifier(QByteArray::fromHex(hexKey.toLatin1()));
}

SignatureVerifier SignatureVerifier::builtIn()
{
    return fromHex(QStringLiteral(TALOX_UPDATE_PUBLIC_KEY));
}

bool SignatureVerifier::verify(const QByteArray &data, const QByteArray &signature) const
{
    if (!hasValidKey() || data.isEmpty() || signature.size() != kSignatureSize)
        return false;

    const std::unique_ptr<EVP_PKEY, PkeyDeleter> publicKey(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
        size_t(key.size())));
    const std::unique_ptr<EVP_MD_CTX, MdContextDeleter> context(EVP_MD_CTX_new());
    // Ed25519 hashes internally: no digest is named, and the whole message
    // goes to the one-shot call.
    const bool valid = publicKey && context
        && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) == 1
        && EVP_DigestVerify(
               context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
               size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
               size_t(data.size()))
            == 1;
    // A failed check leaves its reasons queued; they belong to no one else.
    ERR_clear_error();
    return valid;
}
