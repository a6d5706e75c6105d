# cmake -DFROM=web -DTO=site -P copy_page.cmake: the page's files into the site folder.
if(EXISTS ${FROM})
  file(COPY ${FROM}/ DESTINATION ${TO})
endif()
