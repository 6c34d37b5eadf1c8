import "./app/styles.css";
import { bootPage } from "./app/boot";

void bootPage(document.getElementById("root"));
