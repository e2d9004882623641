#pragma once

#include <QByteArray>
#include <QString>

// Checks the maker's detached Ed25519 signature of a downloaded program file.
// The maker signs each program file with its private key (tools/signfile);
// the editor holds the public key, a setting of the build.
class SignatureVerifier
{
public:
    static constexpr int kPublicKeySize = 32; // raw Ed25519 public key
    static constexpr int kSignatureSize = 64; // raw Ed25519 signature

    // Verifies against the raw 32-byte public key `publicKey`. A key of
    // another size makes a verifier that accepts nothing.
    explicit SignatureVerifier(const QByteArray &publicKey);

    // The key given as 64 hexadecimal characters; any other text makes a
    // verifier that accepts nothing.
    static SignatureVerifier fromHex(const QString &hexKey);
    // The key built into the editor.
    static SignatureVerifier builtIn();

    bool hasValidKey() const { return key.size() == kPublicKeySize; }
    const QByteArray &publicKey() const { return key; }

    // True only when `signature` is exactly kSignatureSize bytes and a valid
    // signature of `data` by the holder of this key. An empty `data` never
    // passes: no program file is empty.
    bool verify(const QByteArray &data, const QByteArray &signature) const;

private:
    QByteArray key;
};
