#pragma once

#include <QString>
#include <QtGlobal>

// A failed transfer or a failed reply of the Hourvane service, with the text
// that the user is shown.
struct APIError {
    enum class Kind {
        status,          // a status outside 200-299 whose body was no error envelope
        server,          // the service's own message, or a failure that is not a transfer error
        transport,       // the transfer itself failed
        invalidResponse, // the reply was not HTTP
    };

    // The transfer failures that get the "Cannot reach" text; every other one
    // is `other` and shows the network layer's own description.
    enum class TransportCode {
        cannotConnectToHost,
        networkConnectionLost,
        notConnectedToInternet,
        timedOut,
        other,
    };

    Kind kind = Kind::invalidResponse;
    qint64 statusCode = 0;          // status
    QString message;                // server: the text shown; transport: the network layer's description
    TransportCode transportCode = TransportCode::other;
    QString host;                   // transport: the host the request went to
    int port = -1;                  // transport: its port

    static APIError status(qint64 code);
    static APIError server(const QString &message);
    static APIError transport(TransportCode code, const QString &host, int port,
                              const QString &platformDescription);
    static APIError invalidResponse();

    // The development server's address, as named in the default base URL.
    static QString developmentHost();
    static int developmentPort();

    QString description() const;

    bool operator==(const APIError &) const = default;
};
