#include <gtest/gtest.h>

#include "remote/BucketSignature.h"

namespace {

constexpr const char* EXAMPLE_SECRET = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY";

struct PublishedExample {
    const char* name;
    SignedParts parts;
    const char* signature;
};

// The examples of the S3 REST authentication page (bucket "johnsmith").
TEST(BucketSignature, MatchesThePublishedExamples) {
    const PublishedExample examples[] = {
        {"object GET", {"GET", "", "", "Tue, 27 Mar 2007 19:36:42 +0000", {}, "/johnsmith/photos/puppy.jpg"},
         "bWq2s1WEIj+Ydj0vQ697zp+IXMU="},
        {"object PUT",
         {"PUT", "", "image/jpeg", "Tue, 27 Mar 2007 21:15:45 +0000", {}, "/johnsmith/photos/puppy.jpg"},
         "MyyxeRY7whkBe+bq8fHCL/2kKUg="},
        {"bucket listing", {"GET", "", "", "Tue, 27 Mar 2007 19:42:41 +0000", {}, "/johnsmith/"},
         "htDYFYduRNen8P9ZfE/s9SuKy0U="},
        {"sub-resource", {"GET", "", "", "Tue, 27 Mar 2007 19:44:46 +0000", {}, "/johnsmith/?acl"},
         "c2WLPFtWHVgbEmeEG93a4cG37dM="},
        {"x-amz-date instead of Date",
         {"DELETE", "", "", "", {"x-amz-date:Tue, 27 Mar 2007 21:20:26 +0000"}, "/johnsmith/photos/puppy.jpg"},
         "R4dJ53KECjStyBO5iTBJZ4XVOaI="},
    };
    for (const PublishedExample& example : examples)
        EXPECT_EQ(SignatureV2(EXAMPLE_SECRET, StringToSign(example.parts)), example.signature) << example.name;
}

TEST(BucketSignature, StringToSignHasNoLineFeedAtTheEnd) {
    SignedParts parts;
    parts.amzHeaders = {"x-amz-date:Tue, 27 Mar 2007 19:36:42 GMT"};
    parts.resource = "/tavelmor/";
    EXPECT_EQ(StringToSign(parts), "GET\n\n\n\nx-amz-date:Tue, 27 Mar 2007 19:36:42 GMT\n/tavelmor/");
}

TEST(BucketSignature, DatesInTheEnUsFormWithTwoDigitDays) {
    const std::pair<int64_t, const char*> dates[] = {
        {1175024202, "Tue, 27 Mar 2007 19:36:42 GMT"},
        {946684800, "Sat, 01 Jan 2000 00:00:00 GMT"},
        {1709193909, "Thu, 29 Feb 2024 08:05:09 GMT"},
        {1798070399, "Wed, 23 Dec 2026 23:59:59 GMT"},
        {0, "Thu, 01 Jan 1970 00:00:00 GMT"},
    };
    for (const auto& [seconds, text] : dates)
        EXPECT_EQ(AmzDate(seconds), text) << seconds;
}

// The expected signatures were computed apart from this code, with
// printf 'GET\n\n\n\nx-amz-date:...\n/tavelmor/...' | openssl dgst -sha1 -hmac SECRET -binary | base64
TEST(BucketSignature, SignedGetHeadersOfTheListingAndOfAnArchive) {
    const BucketCredentials credentials{"tavelmor", "AKIAIOSFODNN7EXAMPLE", EXAMPLE_SECRET};
    const std::string date = "Tue, 27 Mar 2007 19:36:42 GMT";
    const std::pair<const char*, const char*> cases[] = {
        {"", "oYhw5jGNB6eub8AE2Cs1BqwFrYg="},  // the bucket root, "/tavelmor/" with its closing slash
        {"android/levels15", "c3xP0zjTEjHoOwZBZgTQqm3YtzA="},
    };
    for (const auto& [item, signature] : cases) {
        const WebHeaders headers = SignedGetHeaders(credentials, item, date);
        const WebHeaders expected = {{"x-amz-date", date},
                                     {"Authorization", std::string("AWS AKIAIOSFODNN7EXAMPLE:") + signature}};
        EXPECT_EQ(headers, expected) << item;
    }
}

}  // namespace
