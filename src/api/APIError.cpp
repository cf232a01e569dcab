/*
 * Builds the service errors through named constructors that each fill only their kind's fields,
 * and turns each kind into the text the user is shown. Transport failures name the host and port.
 * When that address is the development server, the text also gives the command to start it.
 */
#include "api/APIError.h"

APIError APIError::status(qint64 code)
{
    APIError error;
    error.kind = Kind::status;
    error.statusCode = code;
    return error;
}

APIError APIError::server(const QString &message)
{
    APIError error;
    error.kind = Kind::server;
    error.message = message;
    return error;
}

APIError APIError::transport(TransportCode code, const QString &host, int port,
                             const QString &platformDescription)
{
    APIError error;
    error.kind = Kind::transport;
    error.transportCode = code;
    error.host = host;
    error.port = port;
    error.message = platformDescription;
    return error;
}

// A default APIError already has the invalidResponse kind.
APIError APIError::invalidResponse()
{
    return APIError();
}

QString APIError::developmentHost()
{
    return QStringLiteral("localhost");
}

int APIError::developmentPort()
{
    return 3000;
}

QString APIError::description() const
{
    switch (kind) {
    case Kind::status:
        return QStringLiteral("API request failed with HTTP %1").arg(statusCode);
    case Kind::server:
        return message;
    case Kind::transport:
        // For unrecognized transfer failures, the network layer's own text is more specific than a
        // generic "cannot reach" message.
        if (transportCode == TransportCode::other)
            return message;
        // The hint to start the local server only helps someone who pointed the
        // app at it; anyone else is told the address they configured.
        if (host.compare(developmentHost(), Qt::CaseInsensitive) == 0 && port == developmentPort()) {
            return QStringLiteral("Cannot reach the Hourvane API at %1:%2. Start the Rails server with "
                                  "`RBENV_VERSION=3.2.2 rbenv exec bundle exec rails server -p 3000`.")
                .arg(developmentHost())
                .arg(developmentPort());
        }
        return QStringLiteral("Cannot reach the Hourvane API at %1:%2.").arg(host).arg(port);
    case Kind::invalidResponse:
        return QStringLiteral("Invalid API response");
    }
    // Reached only for a kind outside the enumerators, since every case returns.
    return QStringLiteral("Invalid API response");
}
