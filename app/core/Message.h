/*
 * Concrete message that owns its name, body and type. The name has no setter and stays as
 * constructed, while body and type can be replaced during delivery.
 */
#pragma once

#include "app/core/IMessage.h"

namespace app {

class Message : public IMessage {
 public:
  explicit Message(std::string strName);
  Message(std::string strName, std::any kBody);
  Message(std::string strName, std::any kBody, std::optional<std::string> strType);

  const std::string& Name() const override { return m_name; }
  // The reference points into the message: it ends with the message, and SetBody changes what it
  // shows.
  const std::any& Body() const override { return m_body; }
  void SetBody(std::any kBody) override { m_body = std::move(kBody); }
  const std::optional<std::string>& Type() const override { return m_type; }
  void SetType(std::optional<std::string> strType) override { m_type = std::move(strType); }

  // "Notification Name: <name>\nBody:<body or null>\nType:<type or null>"
  std::string ToString() const override;

 private:
  std::string m_name;
  std::optional<std::string> m_type;
  std::any m_body;
};

}  // namespace app
