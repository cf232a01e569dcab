/*
 * Checks the user-facing text of each API error kind. A bare status names its HTTP code, and a
 * server message passes through verbatim, even when empty. The four unreachable transport codes
 * name the host and port, adding a start-the-server hint only for localhost on port 3000, while
 * any other transport failure shows its own message. The second test checks that a client error
 * wrapping an API error or a decoding error describes itself by the wrapped error and reports
 * which kind it holds.
 */
#include "api/APIClientError.h"

#include <gtest/gtest.h>

namespace {

using Code = APIError::TransportCode;

TEST(APIErrorTest, DescribesEveryCase)
{
    // Expected for each of the four unreachable codes against localhost on port 3000; port 3001 or
    // another host gets only the first sentence.
    const QString hint = QStringLiteral("Cannot reach the Hourvane API at localhost:3000. Start the Rails server with "
                                        "`RBENV_VERSION=3.2.2 rbenv exec bundle exec rails server -p 3000`.");
    const struct {
        APIError error;
        QString description;
    } cases[] = {
        {APIError::status(500), QStringLiteral("API request failed with HTTP 500")},
        {APIError::server(QStringLiteral("Name can't be blank")), QStringLiteral("Name can't be blank")},
        {APIError::server(QString()), QString()},
        {APIError::invalidResponse(), QStringLiteral("Invalid API response")},
        {APIError::transport(Code::cannotConnectToHost, QStringLiteral("localhost"), 3000, QStringLiteral("x")), hint},
        {APIError::transport(Code::networkConnectionLost, QStringLiteral("localhost"), 3000, QStringLiteral("x")), hint},
        {APIError::transport(Code::notConnectedToInternet, QStringLiteral("localhost"), 3000, QStringLiteral("x")), hint},
        {APIError::transport(Code::timedOut, QStringLiteral("localhost"), 3000, QStringLiteral("x")), hint},
        {APIError::transport(Code::timedOut, QStringLiteral("localhost"), 3001, QStringLiteral("x")),
         QStringLiteral("Cannot reach the Hourvane API at localhost:3001.")},
        {APIError::transport(Code::cannotConnectToHost, QStringLiteral("time.example.com"), 443, QStringLiteral("x")),
         QStringLiteral("Cannot reach the Hourvane API at time.example.com:443.")},
        {APIError::transport(Code::other, QStringLiteral("localhost"), 3000, QStringLiteral("Host x not found")),
         QStringLiteral("Host x not found")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.error.description(), c.description);
}

TEST(APIErrorTest, ClientErrorsDescribeThemselvesByTheirKind)
{
    EXPECT_EQ(APIClientError(APIError::status(404)).description(), QStringLiteral("API request failed with HTTP 404"));
    // The decoding error keeps its own description, which the wrapping client error must hand
    // through unchanged.
    const DecodingError decoding = DecodingError::dataCorrupted(QStringLiteral("data"), QStringLiteral("Invalid ISO8601 date"));
    EXPECT_EQ(APIClientError(decoding).description(), decoding.description());
    EXPECT_TRUE(APIClientError(decoding).isDecodingError());
}

} // namespace
