// Signs program files for the editor's update server, as a step of the
// maker's release process. The editor checks each downloaded program against
// the detached Ed25519 signature at the program's address + ".sig", with the
// public key built into it (the build setting TALOX_UPDATE_PUBLIC_KEY).
//
//   signfile keygen <private.pem> <public.hex>
//       Makes a new key pair: the private key as PEM (readable by its owner
//       only; an existing file is never overwritten) and the public key as 64
//       hexadecimal characters, the value for TALOX_UPDATE_PUBLIC_KEY.
//   signfile sign <private.pem> <file>
//       Writes the 64-byte signature of <file> to <file>.sig.
//   signfile verify <public.hex> <file>
//       Checks <file> against <file>.sig; exit status 0 when it is valid.
//
// The signing and checking are the editor's own (SignatureSigner and
// SignatureVerifier), so a signature this tool makes is one the editor takes.

#include "firmware/signaturesigner.h"
#include "firmware/signatureverifier.h"

#include <QFile>
#include <QString>

#include <iostream>

namespace {
constexpr char kSignatureSuffix[] = ".sig";
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kArgumentCount = 4;

int fail(const QString &message)
{
    std::cerr << "signfile: " << message.toStdString() << '\n';
    return kExitFailure;
}

int usage()
{
    std::cerr << "usage: signfile keygen <private.pem> <public.hex>\n"
                 "       signfile sign <private.pem> <file>\n"
                 "       signfile verify <public.hex> <file>\n";
    return kExitUsage;
}

bool readFile(const QString &path, QByteArray *contents)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *contents = file.readAll();
    return file.error() == QFileDevice::NoError;
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(contents) == contents.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

int keygen(const QString &privatePath, const QString &publicPath)
{
    const SignatureSigner signer = SignatureSigner::generate();
    const QByteArray publicKey = signer.publicKey();
    if (!signer.isValid() || publicKey.size() != SignatureVerifier::kPublicKeySize)
        return fail(QStringLiteral("could not generate a key"));
    if (!signer.writePemFile(privatePath))
        return fail(QStringLiteral("cannot create %1 (does it exist already?)").arg(privatePath));
    const QByteArray hex = publicKey.toHex() + '\n';
    if (!writeFile(publicPath, hex))
        return fail(QStringLiteral("cannot write ") + publicPath);
    std::cout << hex.constData();
    return kExitOk;
}

int sign(const QString &privatePath, const QString &path)
{
    const SignatureSigner signer = SignatureSigner::fromPemFile(privatePath);
    if (!signer.isValid())
        return fail(privatePath + QStringLiteral(" holds no Ed25519 private key"));
    QByteArray contents;
    if (!readFile(path, &contents))
        return fail(QStringLiteral("cannot read ") + path);
    if (contents.isEmpty())
        return fail(path + QStringLiteral(" is empty"));
    const QByteArray signature = signer.sign(contents);
    if (signature.size() != SignatureVerifier::kSignatureSize)
        return fail(QStringLiteral("could not sign ") + path);
    const QString signaturePath = path + QLatin1String(kSignatureSuffix);
    if (!writeFile(signaturePath, signature))
        return fail(QStringLiteral("cannot write ") + signaturePath);
    std::cout << signaturePath.toStdString() << '\n';
    return kExitOk;
}

int verify(const QString &publicPath, const QString &path)
{
    QByteArray hex;
    if (!readFile(publicPath, &hex))
        return fail(QStringLiteral("cannot read ") + publicPath);
    const SignatureVerifier verifier
        = SignatureVerifier::fromHex(QString::fromLatin1(hex).trimmed());
    if (!verifier.hasValidKey())
        return fail(publicPath
                    + QStringLiteral(" holds no public key of 64 hexadecimal characters"));
    QByteArray contents;
    QByteArray signature;
    if (!readFile(path, &contents) || !readFile(path + QLatin1String(kSignatureSuffix), &signature))
        return fail(QStringLiteral("cannot read %1 and its signature").arg(path));
    const bool valid = verifier.verify(contents, signature);
    std::cout << path.toStdString() << (valid ? ": signature valid\n" : ": signature NOT valid\n");
    return valid ? kExitOk : kExitFailure;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc != kArgumentCount)
        return usage();
    const QString command = QString::fromLocal8Bit(argv[1]);
    const QString first = QString::fromLocal8Bit(argv[2]);
    const QString second = QString::fromLocal8Bit(argv[3]);
    if (command == QLatin1String("keygen"))
        return keygen(first, second);
    if (command == QLatin1String("sign"))
        return sign(first, second);
    if (command == QLatin1String("verify"))
        return verify(first, second);
    return usage();
}
