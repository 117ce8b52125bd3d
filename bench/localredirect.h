// SPDX-License-Identifier: MIT
#pragma once

// Sends every request that is not for 127.0.0.1 to one local address: the
// benchmarks' pages always come from their own server, and nothing they load
// leaves the machine.

#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

namespace bench {

class ToLocalServer : public QWebEngineUrlRequestInterceptor {
public:
    explicit ToLocalServer(QUrl target)
        : mTarget(std::move(target)) {}
    void interceptRequest(QWebEngineUrlRequestInfo &info) override {
        if (info.requestUrl().host() != QLatin1String("127.0.0.1"))
            info.redirect(mTarget);
    }

private:
    QUrl mTarget;
};

// Installs the redirection on the default profile, once. Touching the profile
// starts the engine.
inline void redirectToLocalServer(const QUrl &target) {
    static ToLocalServer *interceptor = nullptr;
    if (interceptor)
        return;
    interceptor = new ToLocalServer(target);
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(interceptor);
}

} // namespace bench
