#pragma once
// Signing bucket requests with signature version 2 of the S3 REST interface:
// the string to sign, its HMAC-SHA1 in Base64, and the en-US date form the
// requests carry in their "x-amz-date" header. docs/remote.md shows the forms.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/WebRequest.h"

// The parts of a request that its signature covers.
struct SignedParts {
    std::string method = "GET";
    std::string contentMd5;
    std::string contentType;
    std::string date;                    // the Date header; empty when x-amz-date carries it
    std::vector<std::string> amzHeaders; // "x-amz-date:..." lines, already canonical and sorted
    std::string resource;                // "/bucket/key"
};

// The lines joined with line feeds, no line feed at the end.
std::string StringToSign(const SignedParts& parts);

// Base64 (standard alphabet, padded) of HMAC-SHA1(key, text) over the UTF-8 bytes.
std::string SignatureV2(std::string_view secretKey, std::string_view stringToSign);

// "Tue, 27 Mar 2007 19:36:42 GMT" for a UTC time in seconds since 1970, with
// English day and month names whatever the machine's locale.
std::string AmzDate(int64_t unixSeconds);

// What a bucket GET needs besides its URL.
struct BucketCredentials {
    std::string bucketName;
    std::string accessKey;
    std::string secretKey;
};

// The two headers of a signed GET of `itemName` ("" for the bucket root,
// "android/levels15" for an archive): "x-amz-date" and "Authorization".
WebHeaders SignedGetHeaders(const BucketCredentials& credentials, std::string_view itemName,
                            const std::string& date);
