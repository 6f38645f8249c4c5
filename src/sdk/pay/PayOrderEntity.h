// One order for the publisher's pay service, before it is signed. The constructor gives it a fresh order number.
#pragma once

#include <cstdint>
#include <string>

class PayOrderEntity {
public:
    PayOrderEntity(std::string openId, std::string subject, std::int64_t totalAmount, std::string productId);

    std::string openId;
    std::string orderNo;
    std::string subject;
    std::int64_t totalAmount = 0;
    std::string notifyUrl;  // Where the publisher reports the payment.
    std::string productId;
    std::string body;
    std::int64_t tradeTime = 0;  // Milliseconds since 1970, UTC.
    int validTime = 0;           // Seconds.
    std::string customCallbackInfo;
    std::string expandParam;  // Neither signed nor sent.

    const std::string& SignType() const { return signType; }
    // Goes into the signature only: never into the payload or a log.
    const std::string& SecretKey() const { return secretKey; }

    // The hash of a new random GUID, and its magnitude in decimal. INT32_MIN has none in 32 bits and stays negative.
    static int GuidInt();
    static std::string GuidIntStr();

    // For the log; without the sign type and the key.
    std::string ToString() const;

private:
    std::string signType = "MD5";
    std::string secretKey;
};
