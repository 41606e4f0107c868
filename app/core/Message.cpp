/*
 * Builds messages from a name with an optional body and type, and renders them as three lines of
 * text.
 */
#include "app/core/Message.h"

#include "app/text/ObjectText.h"

namespace app {

Message::Message(std::string strName) : m_name(std::move(strName)) {}

Message::Message(std::string strName, std::any kBody)
    : m_name(std::move(strName)), m_body(std::move(kBody)) {}

Message::Message(std::string strName, std::any kBody, std::optional<std::string> strType)
    : m_name(std::move(strName)), m_type(std::move(strType)), m_body(std::move(kBody)) {}

std::string Message::ToString() const {
  std::string text = "Notification Name: " + m_name + "\nBody:";
  text += m_body.has_value() ? ObjectText(m_body) : std::string("null");
  text += "\nType:";
  // A missing type prints null, while a type holding an empty string prints nothing after the
  // colon.
  text += m_type ? *m_type : std::string("null");
  return text;
}

}  // namespace app
