// The start-up benchmark's boot floor: the application's page start (its
// stylesheet, the bridge, the settings, the services, the starting locale's
// texts, the session) with a root that renders one `div`. The page reports
// its first paint as the application does.
import "../../../web/app/styles.css";
import { bootPage } from "../../../web/app/boot";

function OneDiv() {
  return <div />;
}

void bootPage(document.getElementById("root"), { root: OneDiv });
