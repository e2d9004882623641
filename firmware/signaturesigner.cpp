/*
 * Creates, stores and loads Ed25519 keys and signs data with them through OpenSSL. A signer holds
 * nothing but the raw key bytes; each operation rebuilds an OpenSSL key from them and frees it on
 * return. Failures come back as empty bytes, false or a signer without a key, and the paths that
 * fail inside OpenSSL clear its error queue, so that later calls do not find stale errors.
 */
#include "signaturesigner.h"

#include "signatureverifier.h"

#include <QFile>

#include <cstdio>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {
// OpenSSL objects need their own free functions; unique_ptr calls these deleters only for non-null
// pointers.
struct PkeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct PkeyContextDeleter
{
    void operator()(EVP_PKEY_CTX *context) const { EVP_PKEY_CTX_free(context); }
};
struct MdContextDeleter
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};
struct BioDeleter
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyDeleter>;

// The raw private key bytes of an Ed25519 key; empty for any other key.
QByteArray rawPrivateKey(EVP_PKEY *key)
{
    QByteArray raw(SignatureSigner::kPrivateKeySize, '\0');
    size_t length = size_t(raw.size());
    // The type is checked as well as the length, because other key types such as X25519 also have
    // 32-byte raw keys. `length` goes in as the buffer's size and comes back as the bytes written.
    if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_ED25519
        || EVP_PKEY_get_raw_private_key(key, reinterpret_cast<unsigned char *>(raw.data()), &length)
            != 1
        || length != size_t(raw.size())) {
        ERR_clear_error();
        return {};
    }
    return raw;
}

// The caller owns the result, which is null when OpenSSL rejects the bytes.
Pkey privateKeyOf(const QByteArray &raw)
{
    return Pkey(EVP_PKEY_new_raw_private_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(raw.constData()),
        size_t(raw.size())));
}
} // namespace

SignatureSigner SignatureSigner::generate()
{
    const std::unique_ptr<EVP_PKEY_CTX, PkeyContextDeleter> context(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    EVP_PKEY *generated = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1
        || EVP_PKEY_keygen(context.get(), &generated) != 1) {
        ERR_clear_error();
        return {};
    }
    // Takes ownership of the generated key, which is freed once its raw bytes are copied out.
    const Pkey key(generated);
    return SignatureSigner(rawPrivateKey(key.get()));
}

bool SignatureSigner::writePemFile(const QString &path) const
{
    const Pkey key = isValid() ? privateKeyOf(privateKey) : Pkey();
    if (!key)
        return false;
    // "x": never overwrite an existing file.
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "wx");
    if (!file)
        return false;
    bool written = true;
#ifndef _WIN32
    const mode_t ownerReadWrite = S_IRUSR | S_IWUSR;
    // Access is narrowed before any key byte is written; if that fails, the key is not written at
    // all.
    written = ::fchmod(::fileno(file), ownerReadWrite) == 0;
#endif
    // No cipher and no passphrase are given, so the PEM text is unencrypted.
    written = written
        && PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // fclose() stands first so that it runs even after a failed write. Its own result counts too,
    // as buffered bytes may only reach the file here.
    written = std::fclose(file) == 0 && written;
    ERR_clear_error();
    return written;
}

SignatureSigner SignatureSigner::fromPemFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pem = file.readAll();
    // The BIO reads straight from `pem` without copying, so `pem` must outlive it.
    const std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.constData(), pem.size()));
    const Pkey key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    ERR_clear_error();
    // A null key gives empty bytes and thus an invalid signer.
    return SignatureSigner(rawPrivateKey(key.get()));
}

QByteArray SignatureSigner::publicKey() const
{
    if (!isValid())
        return {};
    // The public half is derived from the private key each time, so the two cannot disagree.
    const Pkey key = privateKeyOf(privateKey);
    QByteArray raw(SignatureVerifier::kPublicKeySize, '\0');
    size_t length = size_t(raw.size());
    if (!key
        || EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char *>(raw.data()),
                                       &length)
            != 1
        || length != size_t(raw.size())) {
        ERR_clear_error();
        return {};
    }
    return raw;
}

QByteArray SignatureSigner::sign(const QByteArray &data) const
{
    if (!isValid())
        return {};
    const Pkey key = privateKeyOf(privateKey);
    const std::unique_ptr<EVP_MD_CTX, MdContextDeleter> context(EVP_MD_CTX_new());
    QByteArray signature(SignatureVerifier::kSignatureSize, '\0');
    size_t length = size_t(signature.size());
    if (!key || !context
        || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()),
                          &length, reinterpret_cast<const unsigned char *>(data.constData()),
                          size_t(data.size()))
            != 1
        || length != size_t(signature.size())) {
        ERR_clear_error();
        return {};
    }
    return signature;
}
