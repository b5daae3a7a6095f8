import { StrictMode } from "react";
import { createRoot } from "react-dom/client";

import "./styles/index.css";
import { Placeholder } from "./placeholder";

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <Placeholder />
  </StrictMode>,
);
