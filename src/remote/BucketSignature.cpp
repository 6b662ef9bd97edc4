/*
 * Builds the headers that authenticate a bucket GET. SignedGetHeaders fills a SignedParts,
 * StringToSign lays it out as text, and SignatureV2 turns that text into the value placed after
 * the access key. AmzDate supplies the date, which the caller passes in as a finished string.
 */
#include "remote/BucketSignature.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>

// Empty fields still contribute their line feed: a GET with only an amz date starts "GET", four
// line feeds, then the header line and the resource.
std::string StringToSign(const SignedParts& parts) {
    std::string text = parts.method + "\n" + parts.contentMd5 + "\n" + parts.contentType + "\n" + parts.date + "\n";
    for (const std::string& header : parts.amzHeaders)
        text += header + "\n";
    return text + parts.resource;
}

std::string SignatureV2(std::string_view secretKey, std::string_view stringToSign) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestLength = 0;
    if (!HMAC(EVP_sha1(), secretKey.data(), static_cast<int>(secretKey.size()),
              reinterpret_cast<const unsigned char*>(stringToSign.data()), stringToSign.size(), digest.data(),
              &digestLength))
        throw std::runtime_error("HMAC-SHA1 failed");
    // Base64 of n bytes takes 4 * ceil(n / 3) characters, plus the terminator.
    std::array<unsigned char, 4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1> encoded{};
    // The returned length leaves out the terminator; a 20-byte SHA-1 digest gives 28 characters.
    const int length = EVP_EncodeBlock(encoded.data(), digest.data(), static_cast<int>(digestLength));
    return std::string(reinterpret_cast<const char*>(encoded.data()), static_cast<size_t>(length));
}

std::string AmzDate(int64_t unixSeconds) {
    static constexpr std::array<const char*, 7> DAYS = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    // gmtime_r fails when the year does not fit in the tm structure.
    if (!gmtime_r(&time, &utc))
        throw std::runtime_error("the time cannot be written as a date");
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", DAYS[static_cast<size_t>(utc.tm_wday)],
                  utc.tm_mday, MONTHS[static_cast<size_t>(utc.tm_mon)], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    return text;
}

WebHeaders SignedGetHeaders(const BucketCredentials& credentials, std::string_view itemName, const std::string& date) {
    SignedParts parts;
    // The same date string must be signed and sent, since the server recomputes the signature from
    // the header it receives.
    parts.amzHeaders = {"x-amz-date:" + date};
    // An empty item name gives "/bucket/", the resource of a listing; its query parameters are not
    // part of the signed text.
    parts.resource = "/" + credentials.bucketName + "/" + std::string(itemName);
    const std::string signature = SignatureV2(credentials.secretKey, StringToSign(parts));
    return {{"x-amz-date", date}, {"Authorization", "AWS " + credentials.accessKey + ":" + signature}};
}
