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

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {
constexpr std::size_t kPublicKeySize = 32;
constexpr std::size_t kSignatureSize = 64;
constexpr int kHexDigitsPerByte = 2;
constexpr int kHexBase = 16;
constexpr char kSignatureSuffix[] = ".sig";
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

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
struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyDeleter>;
using File = std::unique_ptr<std::FILE, FileCloser>;
using Bytes = std::vector<unsigned char>;

int fail(const std::string &message)
{
    std::cerr << "signfile: " << message << '\n';
    ERR_print_errors_fp(stderr);
    return kExitFailure;
}

int usage()
{
    std::cerr << "usage: signfile keygen <private.pem> <public.hex>\n"
                 "       signfile sign <private.pem> <file>\n"
                 "       signfile verify <public.hex> <file>\n";
    return kExitUsage;
}

bool readFile(const std::string &path, Bytes *contents)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    contents->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFile(const std::string &path, const void *data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char *>(data), std::streamsize(size));
    out.close();
    return bool(out);
}

std::string toHex(const Bytes &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += digits[byte / kHexBase];
        text += digits[byte % kHexBase];
    }
    return text;
}

bool fromHex(const std::string &text, Bytes *bytes)
{
    if (text.size() % kHexDigitsPerByte != 0)
        return false;
    bytes->clear();
    for (std::size_t i = 0; i < text.size(); i += kHexDigitsPerByte) {
        const std::string pair = text.substr(i, kHexDigitsPerByte);
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        bytes->push_back(static_cast<unsigned char>(std::stoi(pair, nullptr, kHexBase)));
    }
    return true;
}

int keygen(const std::string &privatePath, const std::string &publicPath)
{
    const std::unique_ptr<EVP_PKEY_CTX, PkeyContextDeleter> context(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    EVP_PKEY *generated = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1
        || EVP_PKEY_keygen(context.get(), &generated) != 1)
        return fail("could not generate a key");
    const Pkey key(generated);

    Bytes publicKey(kPublicKeySize);
    std::size_t length = publicKey.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &length) != 1
        || length != kPublicKeySize)
        return fail("could not read the public key");

    // "x": never overwrite a key that may already sign released programs.
    const File privateFile(std::fopen(privatePath.c_str(), "wx"));
    if (!privateFile)
        return fail("cannot create " + privatePath + " (does it exist already?)");
#ifndef _WIN32
    const mode_t ownerReadWrite = S_IRUSR | S_IWUSR;
    if (::fchmod(::fileno(privateFile.get()), ownerReadWrite) != 0)
        return fail("cannot restrict the permissions of " + privatePath);
#endif
    if (PEM_write_PrivateKey(privateFile.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr)
        != 1)
        return fail("cannot write " + privatePath);

    const std::string hex = toHex(publicKey) + "\n";
    if (!writeFile(publicPath, hex.data(), hex.size()))
        return fail("cannot write " + publicPath);
    std::cout << hex;
    return kExitOk;
}

int sign(const std::string &privatePath, const std::string &path)
{
    const File privateFile(std::fopen(privatePath.c_str(), "rb"));
    if (!privateFile)
        return fail("cannot read " + privatePath);
    const Pkey key(PEM_read_PrivateKey(privateFile.get(), nullptr, nullptr, nullptr));
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519)
        return fail(privatePath + " holds no Ed25519 private key");

    Bytes contents;
    if (!readFile(path, &contents))
        return fail("cannot read " + path);
    if (contents.empty())
        return fail(path + " is empty");

    Bytes signature(kSignatureSize);
    std::size_t length = signature.size();
    const std::unique_ptr<EVP_MD_CTX, MdContextDeleter> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestSign(context.get(), signature.data(), &length, contents.data(),
                          contents.size())
            != 1
        || length != kSignatureSize)
        return fail("could not sign " + path);

    const std::string signaturePath = path + kSignatureSuffix;
    if (!writeFile(signaturePath, signature.data(), signature.size()))
        return fail("cannot write " + signaturePath);
    std::cout << signaturePath << '\n';
    return kExitOk;
}

int verify(const std::string &publicPath, const std::string &path)
{
    Bytes hexFile;
    if (!readFile(publicPath, &hexFile))
        return fail("cannot read " + publicPath);
    std::string hex(hexFile.begin(), hexFile.end());
    hex.erase(hex.find_last_not_of(" \t\r\n") + 1);
    Bytes publicKey;
    if (!fromHex(hex, &publicKey) || publicKey.size() != kPublicKeySize)
        return fail(publicPath + " holds no public key of 64 hexadecimal characters");
    const Pkey key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));

    Bytes contents;
    Bytes signature;
    if (!readFile(path, &contents) || !readFile(path + kSignatureSuffix, &signature))
        return fail("cannot read " + path + " and its signature");
    const std::unique_ptr<EVP_MD_CTX, MdContextDeleter> context(EVP_MD_CTX_new());
    const bool valid = key && context && !contents.empty() && signature.size() == kSignatureSize
        && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && EVP_DigestVerify(context.get(), signature.data(), signature.size(), contents.data(),
                            contents.size())
            == 1;
    ERR_clear_error();
    std::cout << path << (valid ? ": signature valid\n" : ": signature NOT valid\n");
    return valid ? kExitOk : kExitFailure;
}
} // namespace

int main(int argc, char *argv[])
{
    constexpr int kArgumentCount = 4;
    if (argc != kArgumentCount)
        return usage();
    const std::string command = argv[1];
    if (command == "keygen")
        return keygen(argv[2], argv[3]);
    if (command == "sign")
        return sign(argv[2], argv[3]);
    if (command == "verify")
        return verify(argv[2], argv[3]);
    return usage();
}
